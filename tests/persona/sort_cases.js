// Sorting cases for the page's Array.prototype.sort: each line names a case and gives the
// order it leaves, how many times it called the comparison and a hash of the calls'
// arguments in order. Run alike in the workbench and in V8 (record_sort_answers.sh).
// ASCII only.
var sortCases = (function () {
    var seed = 12345;
    function random() {
        seed = (Math.imul(seed, 1103515245) + 12345) & 0x7fffffff;
        return seed;
    }
    function hash(text) {
        var h = 0x811c9dc5;
        for (var i = 0; i < text.length; i++) h = Math.imul(h ^ text.charCodeAt(i), 16777619);
        return (h >>> 0).toString(16);
    }
    var data = {
        random: function (n) { var a = []; for (var i = 0; i < n; i++) a.push(random() % 1000); return a; },
        few: function (n) { var a = []; for (var i = 0; i < n; i++) a.push(random() % 4); return a; },
        ascending: function (n) { var a = []; for (var i = 0; i < n; i++) a.push(i); return a; },
        descending: function (n) { var a = []; for (var i = 0; i < n; i++) a.push(n - i); return a; },
        chunks: function (n) {
            // Sorted chunks of random lengths, ascending and descending in turn: long runs
            // whose merges gallop.
            var a = [], up = true;
            while (a.length < n) {
                var len = 1 + random() % 80, start = random() % 1000, step = 1 + random() % 3;
                for (var i = 0; i < len && a.length < n; i++) a.push(up ? start + i * step : start - i * step);
                up = !up;
            }
            return a;
        },
        interleaved: function (n) {
            // Two sorted halves whose values interleave in stretches.
            var a = [], half = n >> 1, i;
            for (i = 0; i < half; i++) a.push(i * 2 + (i % 50 < 25 ? 0 : 1000));
            for (i = 0; i < n - half; i++) a.push(i * 2 + 1);
            return a;
        },
        gaps: function (n) {
            // Holes and undefineds among the values.
            var a = new Array(n);
            for (var i = 0; i < n; i++) {
                var r = random() % 10;
                if (r === 0) continue;
                a[i] = r === 1 ? undefined : random() % 100;
            }
            return a;
        }
    };
    var comparisons = {
        numeric: function (a, b) { return a - b; },
        reverse: function (a, b) { return b - a; },
        greater: function (a, b) { return a > b; },
        less: function (a, b) { return a < b; },
        minusOne: function () { return -1; },
        one: function () { return 1; },
        zero: function () { return 0; },
        mixed: function (a, b) { return ((a * 31 + b * 17) % 7) - 3; },
        tieMinusOne: function (a, b) { return a > b ? 1 : -1; },
        strings: function (a, b) { return String(a) < String(b) ? -1 : 1; },
        notANumber: function (a, b) { return a === b ? NaN : a - b; },
        boxed: function (a, b) { return {valueOf: function () { return a - b; }}; }
    };
    var sizes = [0, 1, 2, 3, 5, 8, 13, 31, 32, 33, 63, 64, 65, 100, 257, 1000, 2500];
    var lines = [];
    Object.keys(data).forEach(function (kind) {
        sizes.forEach(function (n) {
            seed = n * 7919 + kind.length;
            var base = data[kind](n);
            Object.keys(comparisons).forEach(function (name) {
                var a = base.slice(), calls = 0, log = '';
                a.sort(function (x, y) {
                    calls++;
                    log += x + ',' + y + ';';
                    return comparisons[name](x, y);
                });
                var order = a.length <= 40 ? a.map(String).join(' ') : hash(a.map(String).join(' '));
                lines.push(kind + ' ' + n + ' ' + name + ': ' + order + ' | ' + calls + ' ' + hash(log) + ' | ' + a.length + ' ' + Object.keys(a).length);
            });
        });
    });
    // A comparison that throws midway: what the array holds afterwards.
    var t = data.random(50);
    try {
        var k = 0;
        t.sort(function (x, y) { if (++k === 60) throw new Error('stop'); return x - y; });
    } catch (e) {
        lines.push('thrown: ' + e.message + ' ' + hash(t.join(' ')));
    }
    // An object with a length, holes included.
    var o = {length: 6, 0: 'd', 1: 'b', 3: undefined, 4: 'a', 5: 'c'};
    Array.prototype.sort.call(o, function (x, y) { return x < y ? -1 : x > y ? 1 : 0; });
    lines.push('object: ' + JSON.stringify(o));
    // toSorted leaves the array and gives holes as undefineds.
    var s = [3, , 1, undefined, 2];
    var sorted = typeof s.toSorted === 'function' ? s.toSorted(function (x, y) { return x - y; }) : [];
    lines.push('toSorted: ' + JSON.stringify(sorted) + ' ' + sorted.length + ' ' + (1 in s) + ' ' + JSON.stringify(s));
    return lines;
})();
