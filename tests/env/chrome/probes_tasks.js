// Probes of what comes later: a window's messages to itself, mutation observers and the
// order of microtasks, messages and timers; and the parts of a text's data.
(function () {
    function read(f) {
        try {
            var v = f();
            return v === undefined ? 'undefined' : v;
        } catch (e) {
            return 'throws ' + e.name + ': ' + e.message;
        }
    }
    // A record as a line: type, target, added and removed counts, siblings, name, old value.
    function show(r) {
        return [r.type, r.target.nodeName, r.addedNodes.length, r.removedNodes.length, r.previousSibling && r.previousSibling.nodeName,
            r.nextSibling && r.nextSibling.nodeName, r.attributeName, r.attributeNamespace, r.oldValue].join(':');
    }
    function fresh() {
        var root = document.createElement('div');
        document.body.appendChild(root);
        return root;
    }

    probeLater('window messages', 'to itself', function (done) {
        // (A page from a file has no origin of its own: the measuring stick's says "file://".)
        var seen = [], count = 0;
        function heard(e) {
            seen.push([typeof e.data === 'object' ? JSON.stringify(e.data) : e.data, typeof e.origin, e.source === window,
                Object.prototype.toString.call(e), e.ports.length, e.lastEventId, e.isTrusted, e.bubbles, e.cancelable].join());
            if (++count === 3) {
                window.removeEventListener('message', heard);
                setTimeout(function () { done(seen); }, 0);
            }
        }
        window.addEventListener('message', heard);
        var sent = {a: [1, 2]};
        window.postMessage(sent, '*');
        sent.a.push(3);
        window.postMessage('dropped', 'https://other.example');
        window.postMessage('second', {targetOrigin: '*'});
        window.postMessage(7, '*');
        seen.push('sync');
    });
    probe('window messages', 'refusals', function () {
        return [read(function () { window.postMessage(function () {}, '*'); }), read(function () { window.postMessage('a', 'nonsense'); }),
            read(function () { window.postMessage(); }), window.postMessage.length];
    });
    probeLater('window messages', 'order with timers and microtasks', function (done) {
        var order = [], ch = new MessageChannel();
        function heard(e) { if (e.data === 'order') order.push('window message'); }
        window.addEventListener('message', heard);
        ch.port1.onmessage = function () { order.push('port message'); };
        setTimeout(function () { order.push('timeout'); }, 0);
        ch.port2.postMessage(1);
        window.postMessage('order', '*');
        Promise.resolve().then(function () { order.push('promise'); });
        queueMicrotask(function () { order.push('microtask'); });
        setTimeout(function () { order.push('timeout 2'); }, 0);
        setTimeout(function () {
            window.removeEventListener('message', heard);
            done(order);
        }, 20);
        order.push('sync');
    });

    probeLater('mutations', 'every kind, taken and delivered', function (done) {
        var root = fresh(), out = [];
        var o = new MutationObserver(function (records, self) {
            out.push('callback ' + (self === o) + ' ' + (this === o) + ' ' + Array.isArray(records) + ' ' + records.map(show).join(' | '));
        });
        o.observe(root, {childList: true, attributes: true, characterData: true, subtree: true, attributeOldValue: true, characterDataOldValue: true});
        var a = document.createElement('span');
        root.appendChild(a);
        a.setAttribute('data-x', '1');
        a.setAttribute('data-x', '2');
        a.className = 'c';
        a.removeAttribute('data-x');
        a.removeAttribute('nothing');
        var t = document.createTextNode('hi');
        a.appendChild(t);
        t.data = 'ho';
        t.appendData('!');
        t.insertData(1, '-');
        t.deleteData(0, 1);
        t.replaceData(0, 1, 'xy');
        root.innerHTML = '<b>x</b><i>y</i>';
        root.textContent = 'plain';
        var f = document.createDocumentFragment();
        f.appendChild(document.createElement('p'));
        f.appendChild(document.createElement('q'));
        root.appendChild(f);
        root.replaceChild(document.createElement('em'), root.lastChild);
        root.firstChild.remove();
        Promise.resolve().then(function () { out.push('promise'); });
        out.push('taken ' + o.takeRecords().map(show).join(' | '));
        root.appendChild(document.createElement('u'));
        root.insertBefore(document.createElement('s'), root.firstChild);
        setTimeout(function () { done(out); }, 0);
    });
    probeLater('mutations', 'filters, old values and disconnect', function (done) {
        var root = fresh(), out = [];
        var o = new MutationObserver(function (rs) { out.push('filtered ' + rs.map(show).join(' | ')); });
        o.observe(root, {attributeFilter: ['title', 'data-k']});
        var p = new MutationObserver(function (rs) { out.push('child only ' + rs.map(show).join(' | ')); });
        p.observe(root, {childList: true});
        var q = new MutationObserver(function () { out.push('never'); });
        q.observe(root, {childList: true, subtree: true});
        q.disconnect();
        root.title = 'x';
        root.lang = 'en';
        root.setAttribute('data-k', 'v');
        root.dataset.k = 'w';
        root.appendChild(document.createElement('i')).appendChild(document.createElement('b'));
        root.firstChild.replaceWith('text', document.createElement('hr'));
        setTimeout(function () { done(out); }, 0);
    });
    probeLater('mutations', 'two observers in the order they were made', function (done) {
        var root = fresh(), out = [];
        var second = new MutationObserver(function () { out.push('made first'); });
        var first = new MutationObserver(function () { out.push('made second'); });
        first.observe(root, {attributes: true});
        second.observe(root, {attributes: true});
        root.id = 'one';
        setTimeout(function () { done(out); }, 0);
    });
    probe('mutations', 'refused options', function () {
        var o = new MutationObserver(function () {}), root = document.createElement('div');
        return [read(function () { o.observe(root, {}); }), read(function () { o.observe(root); }),
            read(function () { o.observe(root, {attributes: false, attributeOldValue: true}); }),
            read(function () { o.observe(root, {attributes: false, attributeFilter: []}); }),
            read(function () { o.observe(root, {characterData: false, characterDataOldValue: true}); }),
            read(function () { o.observe({}, {childList: true}); }), read(function () { o.observe(root, {attributeFilter: 5}); }),
            read(function () { return new MutationObserver(); }), read(function () { return new MutationObserver(5); }),
            read(function () { o.observe(root, {attributeOldValue: true}); return 'attributes implied'; }),
            o.takeRecords().length];
    });
    // Intersection and resize observers: what they first see, after the next frame. (The
    // window's size is the profile's here and the measuring stick's there: what depends on
    // it is left out.)
    function rectLine(r) { return [r.x, r.y, r.width, r.height, Object.prototype.toString.call(r)].join(','); }
    probeLater('observers', 'first sight', function (done) {
        var out = [], a = document.createElement('div'), far = document.createElement('div'), loose = document.createElement('div');
        a.style.cssText = 'width:100px;height:50px;padding:5px;border:2px solid black';
        far.style.cssText = 'width:100px;height:50px;position:absolute;top:50000px';
        document.body.insertBefore(a, document.body.firstChild);
        document.body.appendChild(far);
        var io = new IntersectionObserver(function (entries, self) {
            out.push('intersection ' + (self === io) + ' ' + entries.map(function (e) {
                return [e.target === a ? 'a' : e.target === far ? 'far' : 'loose', e.isIntersecting, e.intersectionRatio, e.isVisible,
                    e.time > 0, Object.prototype.toString.call(e), e.boundingClientRect.width, e.boundingClientRect.height,
                    e === loose ? '' : rectLine(e.intersectionRect).split(',').slice(2).join(','),
                    e.target === loose ? rectLine(e.rootBounds) : Object.prototype.toString.call(e.rootBounds)].join(' ');
            }).join(' | '));
        });
        io.observe(a);
        io.observe(far);
        io.observe(loose);
        io.observe(a);
        out.push('taken ' + io.takeRecords().length);
        var ro = new ResizeObserver(function (entries, self) {
            out.push('resize ' + (self === ro) + ' ' + entries.map(function (e) {
                return [e.target === a ? 'a' : 'loose', rectLine(e.contentRect), e.contentBoxSize.length, e.contentBoxSize[0].inlineSize,
                    e.contentBoxSize[0].blockSize, e.borderBoxSize[0].inlineSize, e.borderBoxSize[0].blockSize,
                    Object.prototype.toString.call(e.contentBoxSize[0]), Object.isFrozen(e.contentBoxSize)].join(' ');
            }).join(' | '));
        });
        ro.observe(a);
        ro.observe(loose);
        var gone = new ResizeObserver(function () { out.push('never'); });
        gone.observe(a);
        gone.disconnect();
        setTimeout(function () {
            a.parentNode.removeChild(a);
            far.parentNode.removeChild(far);
            done(out);
        }, 100);
    });
    probe('observers', 'settings and refusals', function () {
        var cb = function () {};
        return [String(new IntersectionObserver(cb).root), new IntersectionObserver(cb).rootMargin,
            JSON.stringify(new IntersectionObserver(cb).thresholds), new IntersectionObserver(cb, {rootMargin: '10px 5%'}).rootMargin,
            JSON.stringify(new IntersectionObserver(cb, {threshold: [1, 0.25, 0]}).thresholds),
            JSON.stringify(new IntersectionObserver(cb, {threshold: 0.5}).thresholds), new IntersectionObserver(cb).delay,
            new IntersectionObserver(cb).trackVisibility, Object.isFrozen(new IntersectionObserver(cb).thresholds),
            read(function () { return new IntersectionObserver(cb, {threshold: 2}); }),
            read(function () { return new IntersectionObserver(cb, {rootMargin: '10'}); }),
            read(function () { return new IntersectionObserver(5); }), read(function () { return new ResizeObserver(); }),
            read(function () { new IntersectionObserver(cb).observe({}); }), read(function () { new ResizeObserver(cb).observe(5); })];
    });
    probeLater('observers', 'marks and measures', function (done) {
        var out = [];
        var po = new PerformanceObserver(function (list, self, third) {
            out.push('callback ' + (self === po) + ' ' + Object.prototype.toString.call(list) + ' ' + list.getEntries().map(function (e) {
                return e.entryType + ':' + e.name;
            }).join(',') + ' ' + JSON.stringify(third) + ' ' + list.getEntriesByType('mark').length + ' ' + list.getEntriesByName('probe-m4').length);
        });
        performance.mark('probe-m0');
        po.observe({type: 'mark', buffered: true});
        performance.mark('probe-m1');
        performance.measure('probe-m2');
        out.push('taken ' + po.takeRecords().map(function (e) { return e.name; }).join(','));
        var all = new PerformanceObserver(function (list) {
            out.push('listed ' + list.getEntries().map(function (e) { return e.entryType + ':' + e.name; }).join(','));
        });
        all.observe({entryTypes: ['measure', 'mark', 'bogus']});
        performance.mark('probe-m3');
        performance.measure('probe-m4');
        out.push([PerformanceObserver.supportedEntryTypes.indexOf('mark') >= 0, PerformanceObserver.supportedEntryTypes.indexOf('measure') >= 0,
            Object.isFrozen(PerformanceObserver.supportedEntryTypes)].join());
        out.push(read(function () { po.observe({}); }));
        out.push(read(function () { po.observe({type: 'mark', entryTypes: ['mark']}); }));
        out.push(read(function () { return new PerformanceObserver(5); }));
        out.push(read(function () { po.observe({type: 'nonsense'}); return 'passed over'; }));
        setTimeout(function () {
            all.disconnect();
            po.disconnect();
            done(out);
        }, 50);
    });
    probe('character data', 'parts of a text', function () {
        var t = document.createTextNode('abcdef');
        return [t.substringData(1, 3), t.substringData(4, 100), read(function () { return t.substringData(7, 1); }),
            read(function () { t.insertData(9, 'x'); }), (t.appendData('gh'), t.data), (t.insertData(0, '>'), t.data),
            (t.deleteData(2, 2), t.data), (t.replaceData(1, 1, '[]'), t.data), (t.deleteData(3, 1000), t.data), t.length,
            read(function () { t.appendData(); })];
    });
})();
