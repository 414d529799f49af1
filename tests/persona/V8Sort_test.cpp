// A Chrome page's Array.prototype.sort: V8's order of comparisons, so that a comparison
// that is not consistent (a > b returning a boolean, one that never says "equal") leaves
// the array as Chrome 124 leaves it. sort_answers.txt holds V8 12.4's answers to
// sort_cases.js (record_sort_answers.sh); without the persona the engine's own sort
// gives another order for about a third of them.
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

std::vector<std::string> RunCases(EnvHost& env) {
    EXPECT_TRUE(env.Add(ReadFileBytes(SourceDir() + "/tests/persona/sort_cases.js"))) << env.ErrorDescription();
    return Lines(env.Text("sortCases.join('\\n')"));
}

TEST(V8Sort, EveryCaseAsV8SortsIt) {
    const std::vector<std::string> v8 = Lines(ReadFileBytes(SourceDir() + "/tests/persona/sort_answers.txt"));
    ASSERT_GT(v8.size(), 1000u);
    EnvHost page(ScriptTarget::ES2021, true);
    const std::vector<std::string> ours = RunCases(page);
    ASSERT_EQ(ours.size(), v8.size());
    std::string differ;
    for (size_t i = 0; i < v8.size(); ++i)
        if (ours[i] != v8[i]) differ += "V8:   " + v8[i] + "\nhere: " + ours[i] + "\n";
    EXPECT_EQ(differ, "");
}

TEST(V8Sort, TheEnginesOwnSortStaysWithoutThePersona) {
    // (The workbench's own targets are no Chrome: an inconsistent comparison orders as
    // the engine orders.)
    const std::vector<std::string> v8 = Lines(ReadFileBytes(SourceDir() + "/tests/persona/sort_answers.txt"));
    EnvHost plain(ScriptTarget::ES2021, false);
    const std::vector<std::string> ours = RunCases(plain);
    ASSERT_EQ(ours.size(), v8.size());
    size_t differ = 0;
    for (size_t i = 0; i < v8.size(); ++i) differ += ours[i] != v8[i];
    EXPECT_GT(differ, 100u);
}

TEST(V8Sort, LooksAndFailsAsV8s) {
    EnvHost page(ScriptTarget::ES2021, true);
    EXPECT_EQ(page.Text("[String(Array.prototype.sort), Array.prototype.sort.length, Array.prototype.sort.name,"
                        " String(Array.prototype.toSorted)].join('|')"),
              "function sort() { [native code] }|1|sort|function toSorted() { [native code] }");
    auto caught = [&](const std::string& code) {
        return page.Text("(function () { try { " + code + "; return 'no error'; } catch (e) { return e.name + ': ' + e.message; } })()");
    };
    EXPECT_EQ(caught("[3, 1].sort(5)"), "TypeError: The comparison function must be either a function or undefined: 5");
    EXPECT_EQ(caught("[3, 1].sort(null)"), "TypeError: The comparison function must be either a function or undefined: null");
    EXPECT_EQ(caught("[3, 1].toSorted({})"), "TypeError: The comparison function must be either a function or undefined: #<Object>");
    EXPECT_EQ(caught("[3, 1].sort('x')"), "TypeError: The comparison function must be either a function or undefined: x");
    EXPECT_EQ(caught("Array.prototype.sort.call(null, function () {})"), "TypeError: Cannot convert undefined or null to object");
    EXPECT_EQ(caught("Array.prototype.toSorted.call(undefined)"), "TypeError: Cannot convert undefined or null to object");
    EXPECT_EQ(caught("Object.freeze([1]).sort(function () { return 0; })"), "no error");
    EXPECT_EQ(caught("Object.freeze([2, 1]).sort(function (a, b) { return a - b; })"),
              "TypeError: Cannot assign to read only property '0' of object '[object Array]'");
    // A page's setter of an index on Array.prototype never sees the sort's own lists.
    ASSERT_TRUE(page.Add("var seen = 0; Object.defineProperty(Array.prototype, '0', {set: function () { seen++; }, configurable: true});"
                         "var sortedList = [5, 3, 4].sort(function (a, b) { return a - b; }).join();"
                         "delete Array.prototype[0];"));
    EXPECT_EQ(page.Text("sortedList + ' ' + seen"), "3,4,5 0");
}

}  // namespace
}  // namespace qy::test
