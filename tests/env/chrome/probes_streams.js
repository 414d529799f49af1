// Probes of streams: readable, writable and transform streams, their readers, writers and
// controllers, queuing strategies, compression and text streams, and bodies read as
// streams: what a script reads of them, now and later.
(function () {
    function read(f) {
        try {
            var v = f();
            return v === undefined ? 'undefined' : v;
        } catch (e) {
            return 'throws ' + e.name + ': ' + e.message;
        }
    }
    function failure(e) { return 'rejects ' + (e && e.name) + ': ' + (e && e.message !== undefined ? e.message : String(e)); }
    function later(group, name, make, show) {
        probeLater(group, name, function (done) {
            var p;
            try {
                p = make();
            } catch (e) {
                return done('throws ' + e.name + ': ' + e.message);
            }
            p.then(function (v) { done(show ? show(v) : v === undefined ? 'undefined' : v); }, function (e) { done(failure(e)); });
        });
    }
    function hex(buffer) {
        return Array.prototype.map.call(new Uint8Array(buffer), function (b) { return (b < 16 ? '0' : '') + b.toString(16); }).join('');
    }
    // Every chunk a stream gives, each through `show`.
    function chunks(rs, show) {
        var reader = rs.getReader(), out = [];
        function next() {
            return reader.read().then(function (x) {
                if (x.done) return out;
                out.push(show ? show(x.value) : x.value);
                return next();
            });
        }
        return next();
    }
    function bytesOf(v) { return Array.prototype.slice.call(new Uint8Array(v.buffer || v, v.byteOffset || 0, v.byteLength)).join(','); }
    function pump(bytes, stream) {
        var w = stream.writable.getWriter();
        w.write(bytes).catch(function () {});
        w.close().catch(function () {});
        return chunks(stream.readable, bytesOf);
    }
    function wait(ms) { return new Promise(function (r) { setTimeout(r, ms); }); }
    var names = function (o) { return Object.getOwnPropertyNames(o).concat(Object.getOwnPropertySymbols(o).map(String)); };

    // ---- the interfaces
    probe('stream interfaces', 'prototype members', function () {
        return ['ReadableStream', 'ReadableStreamDefaultReader', 'ReadableStreamBYOBReader', 'ReadableStreamDefaultController',
            'ReadableByteStreamController', 'ReadableStreamBYOBRequest', 'WritableStream', 'WritableStreamDefaultWriter',
            'WritableStreamDefaultController', 'TransformStream', 'TransformStreamDefaultController', 'CountQueuingStrategy',
            'ByteLengthQueuingStrategy', 'CompressionStream', 'DecompressionStream', 'TextEncoderStream', 'TextDecoderStream'
        ].map(function (n) { return n + ': ' + window[n].length + ' ' + names(window[n].prototype).join(' '); });
    });
    probe('stream interfaces', 'no from', function () { return typeof ReadableStream.from; });
    probe('stream interfaces', 'async iterator', function () {
        var it = new ReadableStream().values(), p = Object.getPrototypeOf(it);
        return [ReadableStream.prototype[Symbol.asyncIterator] === ReadableStream.prototype.values, Object.prototype.toString.call(it),
            names(p).join(' '), p.next.length, p.return.length, String(p.next),
            Object.getPrototypeOf(p) === Object.getPrototypeOf(Object.getPrototypeOf((async function* () {}).prototype))];
    });
    probe('stream interfaces', 'tags', function () {
        var t = new TransformStream();
        return [String(new ReadableStream()), String(new ReadableStream().getReader()), String(new WritableStream().getWriter()),
            Object.prototype.toString.call(t), String(t.readable), String(t.writable), String(new CompressionStream('gzip').readable)];
    });
    probe('stream interfaces', 'strategy size functions', function () {
        var c = new CountQueuingStrategy({highWaterMark: 1}).size, b = new ByteLengthQueuingStrategy({highWaterMark: '3'});
        return [c.name, c.length, String(c), c === new CountQueuingStrategy({highWaterMark: 2}).size, b.size.name, b.size.length,
            b.size({byteLength: 7}), b.highWaterMark, typeof b.highWaterMark];
    });
    probe('stream interfaces', 'wrong receivers', function () {
        return [read(function () { ReadableStream.prototype.getReader.call({}); }),
            read(function () { return Object.getOwnPropertyDescriptor(ReadableStream.prototype, 'locked').get.call({}); }),
            read(function () { return CompressionStream('gzip'); }), read(function () { return new CompressionStream(); }),
            read(function () { return new ReadableStreamDefaultController(); })];
    });
    later('stream interfaces', 'wrong receiver of a promise', function () { return ReadableStream.prototype.cancel.call({}); });

    // ---- constructing
    probe('constructing', 'readable stream arguments', function () {
        return [read(function () { new ReadableStream({type: 'foo'}); }), read(function () { new ReadableStream({start: 5}); }),
            read(function () { new ReadableStream(5); }), read(function () { new ReadableStream({}, {highWaterMark: -1}); }),
            read(function () { new ReadableStream({}, {highWaterMark: NaN}); }), read(function () { new ReadableStream({}, {size: 5}); })];
    });
    probe('constructing', 'strategies', function () {
        return [read(function () { new CountQueuingStrategy(); }), read(function () { new CountQueuingStrategy({}); }),
            new CountQueuingStrategy({highWaterMark: '3'}).highWaterMark];
    });
    probe('constructing', 'desired sizes', function () {
        var c, c2, bc;
        new ReadableStream({start: function (x) { c = x; }});
        new ReadableStream({start: function (x) { c2 = x; }}, new ByteLengthQueuingStrategy({highWaterMark: 10}));
        c2.enqueue(new Uint8Array(4));
        new ReadableStream({type: 'bytes', start: function (x) { bc = x; }});
        return [c.desiredSize, c2.desiredSize, new WritableStream().getWriter().desiredSize, bc.desiredSize,
            new WritableStream({}, {highWaterMark: 5}).getWriter().desiredSize];
    });
    probe('constructing', 'controller errors', function () {
        var c, t;
        new ReadableStream({start: function (x) { c = x; }});
        c.close();
        new TransformStream({start: function (x) { t = x; }});
        t.terminate();
        return [read(function () { c.enqueue(1); }), read(function () { c.close(); }), read(function () { t.enqueue(1); })];
    });
    probe('constructing', 'compression formats', function () {
        return [read(function () { new CompressionStream('zip'); }), read(function () { new DecompressionStream('br'); }),
            read(function () { return typeof new DecompressionStream('deflate-raw').writable; })];
    });

    // ---- reading
    later('reading', 'pull as the queue asks', function () {
        var log = [];
        new ReadableStream({start: function (c) { log.push('start ' + c.desiredSize); },
            pull: function (c) { log.push('pull ' + c.desiredSize); c.enqueue(log.length); }}, {highWaterMark: 2});
        return wait(20).then(function () { return log; });
    });
    later('reading', 'chunks in order', function () {
        return chunks(new ReadableStream({start: function (c) { c.enqueue('a'); c.enqueue(2); c.close(); }}));
    });
    later('reading', 'closed after close', function () {
        var c, r = new ReadableStream({start: function (x) { c = x; }}).getReader();
        c.close();
        return r.closed.then(function (v) { return [v === undefined, 'closed']; });
    });
    later('reading', 'read after release', function () {
        var r = new ReadableStream().getReader();
        r.releaseLock();
        return r.read();
    });
    later('reading', 'closed after release', function () {
        var r = new ReadableStream().getReader();
        r.releaseLock();
        return r.closed;
    });
    later('reading', 'pending read on release', function () {
        var r = new ReadableStream().getReader(), p = r.read();
        r.releaseLock();
        return p;
    });
    probe('reading', 'locks', function () {
        var r = new ReadableStream();
        r.getReader();
        return [r.locked, read(function () { r.getReader(); }), read(function () { new ReadableStreamDefaultReader(5); }),
            read(function () { new ReadableStream().getReader({mode: 'x'}); }),
            read(function () { new ReadableStream().getReader({mode: 'byob'}); }), read(function () { r.values(); })];
    });
    later('reading', 'for await', function () {
        var rs = new ReadableStream({start: function (c) { c.enqueue('a'); c.enqueue('b'); c.close(); }}), out = [];
        return (async function () {
            for await (var chunk of rs) out.push(chunk);
            return [out, rs.locked];
        })();
    });
    later('reading', 'breaking a loop cancels', function () {
        var canceled = 'no', rs = new ReadableStream({start: function (c) { c.enqueue('a'); }, cancel: function (r) { canceled = String(r); }});
        var it = rs.values();
        return it.next().then(function (a) { return it.return('zz').then(function (b) { return [a, b, canceled, rs.locked]; }); });
    });
    later('reading', 'preventCancel keeps the stream', function () {
        var canceled = 'no', rs = new ReadableStream({start: function (c) { c.enqueue('a'); }, cancel: function (r) { canceled = String(r); }});
        var it = rs.values({preventCancel: true});
        return it.next().then(function () { return it.return('zz'); }).then(function (r) { return [canceled, r, rs.locked]; });
    });
    later('reading', 'next after return', function () {
        var it = new ReadableStream()[Symbol.asyncIterator]();
        return it.return().then(function () { return it.next(); });
    });
    later('reading', 'byob read', function () {
        var rs = new ReadableStream({type: 'bytes', pull: function (c) {
            var v = c.byobRequest.view;
            v[0] = 7;
            v[1] = 8;
            c.byobRequest.respond(2);
        }});
        return rs.getReader({mode: 'byob'}).read(new Uint8Array(4)).then(function (x) {
            return [Object.prototype.toString.call(x.value), bytesOf(x.value), x.value.buffer.byteLength, x.done];
        });
    });
    later('reading', 'byob read from the queue', function () {
        var rs = new ReadableStream({type: 'bytes', start: function (c) { c.enqueue(new Uint8Array([1, 2, 3, 4, 5])); c.close(); }});
        var r = rs.getReader({mode: 'byob'});
        return r.read(new Uint16Array(2)).then(function (a) {
            return r.read(new Uint8Array(8)).then(function (b) {
                return r.read(new Uint8Array(8)).then(function (c) { return [a.value.length, bytesOf(a.value), bytesOf(b.value), c.done, c.value.byteLength]; });
            });
        });
    });
    later('reading', 'byob zero length', function () { return new ReadableStream({type: 'bytes'}).getReader({mode: 'byob'}).read(new Uint8Array(0)); });
    later('reading', 'byob not a view', function () { return new ReadableStream({type: 'bytes'}).getReader({mode: 'byob'}).read(5); });
    probe('reading', 'byte enqueue of no view', function () {
        var c;
        new ReadableStream({type: 'bytes', start: function (x) { c = x; }});
        return read(function () { c.enqueue(5); });
    });

    // ---- errors and cancellation
    later('errors', 'controller error', function () {
        return new ReadableStream({start: function (c) { c.error(new RangeError('bad')); }}).getReader().read();
    });
    later('errors', 'start throws', function () {
        return new ReadableStream({start: function (c) { c.enqueue(1); throw new SyntaxError('x'); }}).getReader().read();
    });
    later('errors', 'cancel reason', function () {
        var got, rs = new ReadableStream({cancel: function (r) { got = r; return 'ignored'; }});
        return rs.cancel('because').then(function (v) { return [got, v === undefined]; });
    });
    later('errors', 'cancel a locked stream', function () {
        var r = new ReadableStream();
        r.getReader();
        return r.cancel();
    });
    later('errors', 'tee cancels with both reasons', function () {
        var reason, rs = new ReadableStream({cancel: function (r) { reason = r; }}), t = rs.tee();
        t[0].cancel('a');
        return t[1].cancel('b').then(function () { return reason; });
    });
    later('errors', 'tee gives both', function () {
        var t = new ReadableStream({start: function (c) { c.enqueue(1); c.enqueue(2); c.close(); }}).tee();
        return Promise.all([chunks(t[0]), chunks(t[1])]);
    });

    // ---- writing
    later('writing', 'writes in order with backpressure', function () {
        var log = [], ws = new WritableStream({write: function (chunk) { log.push(chunk); return wait(5); }}, {highWaterMark: 2});
        var w = ws.getWriter(), sizes = [w.desiredSize];
        w.write('a');
        sizes.push(w.desiredSize);
        w.write('b');
        sizes.push(w.desiredSize);
        w.write('c');
        sizes.push(w.desiredSize);
        return w.close().then(function () { return [log, sizes, w.desiredSize]; });
    });
    later('writing', 'write after close', function () {
        var w = new WritableStream().getWriter();
        w.close();
        return w.write(1);
    });
    later('writing', 'close twice', function () {
        var w = new WritableStream().getWriter();
        w.close();
        return w.close();
    });
    later('writing', 'abort a locked stream', function () {
        var s = new WritableStream();
        s.getWriter();
        return s.abort();
    });
    later('writing', 'close a locked stream', function () {
        var s = new WritableStream();
        s.getWriter();
        return s.close();
    });
    later('writing', 'write after release', function () {
        var w = new WritableStream().getWriter();
        w.releaseLock();
        return w.write(1);
    });
    later('writing', 'closed after release', function () {
        var w = new WritableStream().getWriter();
        w.releaseLock();
        return w.closed;
    });
    probe('writing', 'locks', function () {
        var s = new WritableStream(), w = new WritableStream().getWriter();
        s.getWriter();
        w.releaseLock();
        return [s.locked, read(function () { s.getWriter(); }), read(function () { return w.desiredSize; })];
    });
    later('writing', 'abort signal', function () {
        var sig, ws = new WritableStream({start: function (c) { sig = c.signal; }});
        return ws.abort('why').then(function () { return [sig.aborted, sig.reason, String(sig)]; });
    });

    // ---- pipes and transforms
    later('pipes', 'transform and flush', function () {
        var t = new TransformStream({transform: function (ch, c) { c.enqueue(ch * 2); c.enqueue(ch * 3); }, flush: function (c) { c.enqueue('end'); }});
        var w = t.writable.getWriter();
        w.write(1);
        w.write(2);
        w.close();
        return chunks(t.readable);
    });
    later('pipes', 'pipeTo and its end', function () {
        var got = [], closed = false;
        var rs = new ReadableStream({start: function (c) { c.enqueue(1); c.enqueue(2); c.close(); }});
        return rs.pipeTo(new WritableStream({write: function (ch) { got.push(ch); }, close: function () { closed = true; }}))
            .then(function (v) { return [v === undefined, got, closed, rs.locked]; });
    });
    later('pipes', 'pipeThrough an identity', function () {
        return chunks(new ReadableStream({start: function (c) { c.enqueue('x'); c.close(); }}).pipeThrough(new TransformStream()));
    });
    later('pipes', 'source error aborts the destination', function () {
        var reason, rs = new ReadableStream({start: function (c) { c.error('boom'); }});
        return rs.pipeTo(new WritableStream({abort: function (r) { reason = r; }})).then(null, function (e) { return [e, reason]; });
    });
    later('pipes', 'terminated transform', function () {
        var c, t = new TransformStream({start: function (x) { c = x; }});
        c.terminate();
        return t.writable.getWriter().write(1);
    });
    later('pipes', 'aborted writable side', function () {
        var t = new TransformStream();
        t.writable.getWriter().abort('boo');
        return t.readable.getReader().read().then(null, function (e) { return 'rejects with ' + e; });
    });
    later('pipes', 'abort signal', function () {
        var ac = new AbortController(), p = new ReadableStream({pull: function (c) { c.enqueue(1); }}).pipeTo(new WritableStream(), {signal: ac.signal});
        ac.abort();
        return p;
    });
    later('pipes', 'abort signal reason', function () {
        var ac = new AbortController(), p = new ReadableStream().pipeTo(new WritableStream(), {signal: ac.signal});
        ac.abort('mine');
        return p.then(null, function (e) { return 'rejects with ' + e; });
    });
    later('pipes', 'pipeTo refusals', function () {
        var locked = new ReadableStream();
        locked.getReader();
        return Promise.all([locked.pipeTo(new WritableStream()).then(null, failure), new ReadableStream().pipeTo(5).then(null, failure),
            new ReadableStream().pipeTo(new WritableStream(), {signal: 5}).then(null, failure)]);
    });
    probe('pipes', 'pipeThrough refusals', function () {
        return [read(function () { new ReadableStream().pipeThrough({}); }),
            read(function () { new ReadableStream().pipeThrough({readable: new ReadableStream()}); })];
    });

    // ---- compression
    later('compression', 'gzip bytes', function () {
        return new Response(new Blob(['hello hello hello']).stream().pipeThrough(new CompressionStream('gzip'))).arrayBuffer();
    }, hex);
    later('compression', 'deflate bytes', function () {
        return new Response(new Blob(['hello hello hello']).stream().pipeThrough(new CompressionStream('deflate'))).arrayBuffer();
    }, hex);
    later('compression', 'deflate-raw bytes', function () {
        return new Response(new Blob(['hello hello hello']).stream().pipeThrough(new CompressionStream('deflate-raw'))).arrayBuffer();
    }, hex);
    later('compression', 'gzip of nothing', function () {
        return new Response(new Blob([]).stream().pipeThrough(new CompressionStream('gzip'))).arrayBuffer();
    }, hex);
    later('compression', 'round trip', function () {
        var text = '\u4e2d\u6587 and more text, '.repeat(50);
        return new Response(new Blob([text]).stream().pipeThrough(new CompressionStream('deflate'))).arrayBuffer().then(function (b) {
            return new Response(new Blob([b]).stream().pipeThrough(new DecompressionStream('deflate'))).text();
        }).then(function (t) { return t === text; });
    });
    later('compression', 'chunks as written', function () {
        var c = new CompressionStream('gzip'), w = c.writable.getWriter();
        w.write(new DataView(new ArrayBuffer(3)));
        w.write(new Uint8Array(0));
        w.close();
        return chunks(c.readable, bytesOf);
    });
    later('compression', 'corrupt input', function () { return pump(new Uint8Array([1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]), new DecompressionStream('gzip')); });
    later('compression', 'junk after the end', function () { return pump(new Uint8Array([0x78, 0x9c, 3, 0, 0, 0, 0, 1, 5]), new DecompressionStream('deflate')); });
    later('compression', 'two gzip members', function () {
        var one = [31, 139, 8, 0, 0, 0, 0, 0, 0, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0];
        return pump(new Uint8Array(one.concat(one)), new DecompressionStream('gzip'));
    });
    later('compression', 'truncated input', function () {
        var d = new DecompressionStream('deflate'), w = d.writable.getWriter();
        w.write(new Uint8Array([0x78, 0x9c, 0xcb, 0x48])).catch(function () {});
        return Promise.all([chunks(d.readable).then(null, failure), w.close().then(null, failure)]);
    });
    later('compression', 'empty input', function () { return pump(new Uint8Array(0), new DecompressionStream('gzip')); });
    later('compression', 'bad check', function () {
        return pump(new Uint8Array([31, 139, 8, 0, 0, 0, 0, 0, 0, 3, 3, 0, 0, 0, 0, 1, 0, 0, 0, 0]), new DecompressionStream('gzip'));
    });
    later('compression', 'text is no chunk', function () {
        var c = new CompressionStream('gzip');
        c.writable.getWriter().write('abc').catch(function () {});
        return c.readable.getReader().read();
    });

    // ---- text streams
    probe('text streams', 'properties', function () {
        var t = new TextDecoderStream('latin1', {fatal: true});
        return [t.encoding, t.fatal, t.ignoreBOM, new TextEncoderStream().encoding, read(function () { new TextDecoderStream('foo'); })];
    });
    later('text streams', 'decoding across chunks', function () {
        var t = new TextDecoderStream(), w = t.writable.getWriter();
        w.write(new Uint8Array([0xef, 0xbb]));
        w.write(new Uint8Array([0xbf, 0x61, 0xe4, 0xbd]));
        w.write(new Uint8Array([0xa0, 0xe5]));
        w.write(new Uint8Array([]));
        w.close();
        return chunks(t.readable, escape);
    });
    later('text streams', 'fatal decoding', function () {
        var t = new TextDecoderStream('utf-8', {fatal: true}), w = t.writable.getWriter();
        w.write(new Uint8Array([0x61, 0xe5])).catch(function () {});
        w.close().catch(function () {});
        return chunks(t.readable);
    });
    later('text streams', 'encoding across chunks', function () {
        var t = new TextEncoderStream(), w = t.writable.getWriter();
        w.write('a\ud83d');
        w.write('\ude00b');
        w.write('');
        w.write(5);
        w.write('\ud83d');
        w.close();
        return chunks(t.readable, bytesOf);
    });
    later('text streams', 'decoding text', function () {
        var t = new TextDecoderStream();
        t.writable.getWriter().write('abc').catch(function () {});
        return t.readable.getReader().read();
    });

    // ---- bodies
    later('bodies', 'blob stream chunk', function () {
        return new Blob(['abc']).stream().getReader().read().then(function (x) { return [Object.prototype.toString.call(x.value), bytesOf(x.value), x.done]; });
    });
    later('bodies', 'empty blob stream', function () { return new Blob([]).stream().getReader().read(); });
    later('bodies', 'blob stream by byob', function () {
        var r = new Blob(['abcdef']).stream().getReader({mode: 'byob'});
        return r.read(new Uint8Array(4)).then(function (a) { return r.read(new Uint8Array(4)).then(function (b) { return [bytesOf(a.value), bytesOf(b.value)]; }); });
    });
    later('bodies', 'response body read', function () {
        var r = new Response('abc'), reader = r.body.getReader();
        return reader.read().then(function (x) {
            return [bytesOf(x.value), r.bodyUsed, r.body.locked, Object.prototype.toString.call(r.body)];
        });
    });
    later('bodies', 'text of a locked body', function () {
        var r = new Response('abc');
        r.body.getReader();
        return r.text();
    });
    later('bodies', 'text of a read body', function () {
        var r = new Response('abc'), reader = r.body.getReader();
        return reader.read().then(function () { reader.releaseLock(); return r.text(); });
    });
    probe('bodies', 'clone of a locked body', function () {
        var r = new Response('abc');
        r.body.getReader();
        return read(function () { r.clone(); });
    });
    later('bodies', 'response of a stream', function () {
        var rs = new ReadableStream({start: function (c) { c.enqueue(new Uint8Array([104, 105])); c.close(); }}), r = new Response(rs);
        return r.text().then(function (t) { return [t, r.headers.get('content-type'), rs.locked, r.bodyUsed, r.body === rs]; });
    });
    later('bodies', 'response of a stream of text', function () {
        return new Response(new ReadableStream({start: function (c) { c.enqueue('hi'); c.close(); }})).text();
    });
    later('bodies', 'response of a failing stream', function () {
        return new Response(new Blob([new Uint8Array([1, 2, 3])]).stream().pipeThrough(new DecompressionStream('gzip'))).arrayBuffer();
    });
    probe('bodies', 'response of a locked stream', function () {
        var rs = new ReadableStream();
        rs.getReader();
        return read(function () { new Response(rs); });
    });
    later('bodies', 'clone of a stream body', function () {
        var r = new Response(new ReadableStream({start: function (c) { c.enqueue(new Uint8Array([65])); c.close(); }})), c = r.clone();
        return Promise.all([r.text(), c.text()]);
    });
    later('bodies', 'fetched data body', function () {
        return fetch('data:,hello').then(function (r) { return r.body.getReader().read(); }).then(function (x) { return bytesOf(x.value); });
    });
})();
