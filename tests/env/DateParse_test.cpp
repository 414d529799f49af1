// Dates in text as a Chrome page reads them: date_answers.txt holds V8 12.4's answers to
// date_cases.js in Asia/Shanghai (record_date_answers.sh); the page's Date.parse and
// new Date(text) must give every one. The engine's own reading takes fewer forms ("2020.01.02",
// "2020-01-02 10:20 +0800" are no dates to it), and the page's took "Jan 2 2020 10:00 GMT+8"
// for local time, eight hours off.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "env/EnvTestSupport.h"

namespace qy::test {
namespace {

using script::ScriptTarget;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') out.push_back(line);
    return out;
}

TEST(DateText, EveryTextAsV8ReadsIt) {
    const std::vector<std::string> v8 = Lines(ReadFileBytes(SourceDir() + "/tests/env/date_answers.txt"));
    ASSERT_GT(v8.size(), 2000u);
    EnvHost page(ScriptTarget::ES2021, true);
    ASSERT_TRUE(page.Add(ReadFileBytes(SourceDir() + "/tests/env/date_cases.js"))) << page.ErrorDescription();
    const std::vector<std::string> ours = Lines(page.Text("dateCases.join('\\n')"));
    ASSERT_EQ(ours.size(), v8.size());
    std::string differ;
    for (size_t i = 0; i < v8.size(); ++i)
        if (ours[i] != v8[i]) differ += "V8:   " + v8[i] + "\nhere: " + ours[i] + "\n";
    EXPECT_EQ(differ, "");
    // The constructor reads text as Date.parse does.
    EXPECT_EQ(page.Text("[new Date('2020-01-02 10:20 +0800').getTime(), new Date('Jan 2 2020 10:00 GMT+8').getTime(),"
                        " new Date('2020.01.02').getDate(), isNaN(new Date('2020-01-02 10:20 xyz'))].join()"),
              "1577931600000,1577930400000,2,true");
}

TEST(DateText, DatesBeforeStandardTimeAndBeforeTheFirstYear) {
    EnvHost page(ScriptTarget::ES2021, true);
    // Shanghai's mean solar time, +8:05:43, to the second as V8 keeps it; years before the
    // first written with four digits.
    EXPECT_EQ(page.Text("var d = new Date(-62198755200000); [d.getTimezoneOffset(), d.getHours(), d.getMinutes(), d.getSeconds(),"
                        " String(d).slice(0, 34)].join()"),
              "-485,8,5,43,Fri Jan 01 -0001 08:05:43 GMT+0805");
}

TEST(DateText, TheWorkbenchsOwnTargetsKeepTheEnginesReading) {
    for (ScriptTarget target : {ScriptTarget::ES2021, ScriptTarget::JScript58}) {
        EnvHost plain(target, false);
        EXPECT_EQ(plain.Text("String(isNaN(Date.parse('2020.01.02')))"), "true") << script::TargetKey(target);
    }
}

}  // namespace
}  // namespace qy::test
