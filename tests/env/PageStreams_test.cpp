// Streams in a modern page, end to end: reading with backpressure, pipes and transforms,
// compression (Chromium's own bytes where they are fixed), errors and cancellation,
// bodies of blobs and responses, and the portable form, which has no zlib.
#include <gtest/gtest.h>

#include "EnvTestSupport.h"
#include "env/Environment.h"

namespace qy::test {
namespace {

using script::ScriptTarget;

// Helpers the pages below share: every chunk of a stream, bytes as hex.
constexpr const char* kHelpers = R"JS(
    function all(rs) {
        var r = rs.getReader(), out = [];
        function next() { return r.read().then(function (x) { if (x.done) return out; out.push(x.value); return next(); }); }
        return next();
    }
    function hex(b) { return Array.prototype.map.call(new Uint8Array(b), function (x) { return (x < 16 ? '0' : '') + x.toString(16); }).join(''); }
    var log = [];
    // Each answer in the place of its question, whenever it comes.
    function note(p) {
        var at = log.length;
        log.push('(none)');
        p.then(function (v) { log[at] = String(v); }, function (e) { log[at] = '! ' + e.name + ': ' + e.message; });
    }
)JS";

class PageStreams : public ::testing::Test {
protected:
    PageStreams() : env(ScriptTarget::ES2021) {}
    void SetUp() override { ASSERT_TRUE(env.Add(kHelpers)) << env.ErrorDescription(); }
    std::string Run(const std::string& code) {
        EXPECT_TRUE(env.Add(code)) << env.ErrorDescription();
        return env.Text("log.join(' | ')");
    }
    EnvHost env;
};

TEST_F(PageStreams, APullSourceFillsItsQueueOnlyToItsHighWaterMark) {
    EXPECT_EQ(Run(R"JS(
        var pulls = 0, n = 0;
        var rs = new ReadableStream({pull: function (c) { pulls++; c.enqueue(++n); if (n === 6) c.close(); }},
            new CountQueuingStrategy({highWaterMark: 3}));
        var reader = rs.getReader();
        Promise.resolve().then(function () { return Promise.resolve(); }).then(function () {
            log.push('before ' + pulls);
            return reader.read();
        }).then(function (x) {
            log.push(x.value);
            return all({getReader: function () { return reader; }});
        }).then(function (rest) { log.push(rest.join(',') + ' after ' + pulls); });
    )JS"),
              "before 3 | 1 | 2,3,4,5,6 after 6");
    // A writer waits (ready) while its sink's queue is full, and writes in order.
    EXPECT_EQ(Run(R"JS(
        log = [];
        var done = [], w = new WritableStream({write: function (c) { done.push(c); return new Promise(function (r) { setTimeout(r, 1); }); }},
            {highWaterMark: 1}).getWriter();
        w.write('a');
        var waited = w.desiredSize;
        w.write('b');
        // (Closing ends the wait: the close is queued behind the writes.)
        w.ready.then(function () { log.push('ready ' + done.join('')); });
        w.close().then(function () { log.push('closed ' + done.join('') + ' ' + waited); });
    )JS"),
              "ready a | closed ab 0");
}

TEST_F(PageStreams, PipesCarryChunksThroughTransformsAndTextStreams) {
    EXPECT_EQ(Run(R"JS(
        var upper = new TransformStream({transform: function (t, c) { c.enqueue(t.toUpperCase()); }, flush: function (c) { c.enqueue('!'); }});
        var src = new ReadableStream({start: function (c) { ['\u4e2d', 'ab'].forEach(function (t) { c.enqueue(t); }); c.close(); }});
        note(all(src.pipeThrough(new TextEncoderStream()).pipeThrough(new TextDecoderStream()).pipeThrough(upper)).then(function (c) { return c.join(''); }));
        // preventClose leaves the destination open for more.
        var got = [], sink = new WritableStream({write: function (c) { got.push(c); }, close: function () { got.push('end'); }});
        note(new ReadableStream({start: function (c) { c.enqueue(1); c.close(); }}).pipeTo(sink, {preventClose: true}).then(function () {
            var w = sink.getWriter();
            return w.write(2).then(function () { return w.close(); }).then(function () { return got.join(','); });
        }));
        // for await gives each chunk and lets go of the stream.
        var it = new ReadableStream({start: function (c) { c.enqueue('x'); c.enqueue('y'); c.close(); }});
        note((async function () { var s = ''; for await (var ch of it) s += ch; return s + it.locked; })());
    )JS"),
              "\xE4\xB8\xAD" "AB! | 1,2,end | xyfalse");
}

TEST_F(PageStreams, CompressionGivesChromiumsBytesAndComesBackWhole) {
    // Chromium's gzip of this text (recorded): zlib's default level, mtime 0, no name, OS 3.
    EXPECT_EQ(Run(R"JS(
        note(new Response(new Blob(['hello hello hello']).stream().pipeThrough(new CompressionStream('gzip'))).arrayBuffer().then(hex));
    )JS"),
              "1f8b0800000000000003cb48cdc9c957c84090008088f9e511000000");
    // Every format, a text of many chunks there and back, the compressed bytes fed back a
    // few at a time.
    EXPECT_EQ(Run(R"JS(
        log = [];
        var text = '';
        for (var i = 0; i < 3000; i++) text += i.toString(36) + '\u6587';
        ['gzip', 'deflate', 'deflate-raw'].forEach(function (f) {
            var c = new CompressionStream(f), w = c.writable.getWriter();
            for (var k = 0; k < text.length; k += 1000) w.write(new TextEncoder().encode(text.substring(k, k + 1000)));
            w.close();
            note(new Response(c.readable).arrayBuffer().then(function (b) {
                var d = new DecompressionStream(f), dw = d.writable.getWriter(), bytes = new Uint8Array(b);
                for (var k = 0; k < bytes.length; k += 7) dw.write(bytes.subarray(k, k + 7));
                dw.close();
                return all(d.readable.pipeThrough(new TextDecoderStream()));
            }).then(function (t) { return f + ' ' + (t.join('') === text); }));
        });
    )JS"),
              "gzip true | deflate true | deflate-raw true");
}

TEST_F(PageStreams, BadInputAndCancellationEndStreamsWithChromesErrors) {
    EXPECT_EQ(Run(R"JS(
        function inflate(f, bytes) {
            var d = new DecompressionStream(f), w = d.writable.getWriter();
            w.write(new Uint8Array(bytes)).catch(function () {});
            w.close().catch(function () {});
            return all(d.readable);
        }
        note(inflate('gzip', [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]));
        note(inflate('deflate', [0x78, 0x9c, 3, 0, 0, 0, 0, 1, 9]));
        note(inflate('deflate', [0x78, 0x9c, 0xcb, 0x48]));
        // A body whose chunks are not bytes fails as a failed fetch, as in Chrome.
        note(new Response(new Blob(['a']).stream().pipeThrough(new TextDecoderStream())).text());
    )JS"),
              "! TypeError: The compressed data was not valid: incorrect header check. | "
              "! TypeError: Junk found after end of compressed data. | ! TypeError: Compressed input was truncated. | ! TypeError: Failed to fetch");
    // A cancel reaches the source through a pipe; an abort reaches the sink; a source's
    // error aborts the destination.
    EXPECT_EQ(Run(R"JS(
        log = [];
        var why = [];
        var src = new ReadableStream({pull: function (c) { c.enqueue(1); }, cancel: function (r) { why.push('source ' + r); }});
        var out = src.pipeThrough(new TransformStream());
        note(out.cancel('enough').then(function () { return new Promise(function (r) { setTimeout(r, 5); }); }).then(function () { return why.join(); }));
        var aborted = [], ws = new WritableStream({abort: function (r) { aborted.push('sink ' + r); }});
        note(ws.getWriter().abort('stop').then(function () { return aborted.join(); }));
        var dest = [], failing = new ReadableStream({start: function (c) { c.error('bad'); }});
        note(failing.pipeTo(new WritableStream({abort: function (r) { dest.push(r); }})).then(null, function (e) { return e + ' ' + dest.join(); }));
    )JS"),
              "source enough | sink stop | bad bad");
}

TEST_F(PageStreams, BlobAndResponseBodiesAreStreamsOfTheirBytes) {
    EXPECT_EQ(Run(R"JS(
        var r = new Response('abc'), reader = r.body.getReader();
        note(r.text());
        note(reader.read().then(function (x) { return x.value.join(',') + ' ' + r.bodyUsed; }));
        note(new Response(new ReadableStream({start: function (c) { c.enqueue(new Uint8Array([104, 105])); c.close(); }})).text());
        note(fetch('data:text/plain,hey').then(function (res) { return all(res.body); }).then(function (c) { return c.length + ' ' + c[0].length; }));
        note(new Blob(['xyz']).stream().getReader({mode: 'byob'}).read(new Uint8Array(2)).then(function (x) { return x.value.join(','); }));
    )JS"),
              "! TypeError: Failed to execute 'text' on 'Response': body stream is locked | 97,98,99 true | hi | 1 3 | 120,121");
}

TEST(PageStreamsPortable, ThePortableFormRefusesCompressionButStreamsWork) {
    EnvHost bare(ScriptTarget::ES2021, false);
    ASSERT_TRUE(bare.Add(env::InsertableBlock(false))) << bare.ErrorDescription();
    ASSERT_TRUE(bare.Add(std::string(kHelpers) + R"JS(
        var c = new CompressionStream('gzip'), w = c.writable.getWriter();
        w.write(new Uint8Array([1])).catch(function () {});
        note(all(c.readable));
        note(all(new ReadableStream({start: function (k) { k.enqueue('a'); k.close(); }}).pipeThrough(new TextEncoderStream())).then(function (x) { return x[0].join(); }));
    )JS")) << bare.ErrorDescription();
    std::string seen = bare.Text("log.join(' | ')");
    EXPECT_NE(seen.find("! TypeError: CompressionStream\xEF\xBC\x9A"), std::string::npos) << seen;
    EXPECT_NE(seen.find("zlib"), std::string::npos) << seen;
    EXPECT_NE(seen.find(" | 97"), std::string::npos) << seen;
}

}  // namespace
}  // namespace qy::test
