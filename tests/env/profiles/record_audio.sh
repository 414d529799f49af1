#!/bin/sh
# Records the built-in persona's audio renders (src/env/idl/audio_renders.txt): the samples
# a headless Chromium renders offline for the fingerprint graphs in common use, 5000
# frames at 44100 Hz each, one line per graph ("graph<TAB>sample rate<TAB>base64 of the
# 32-bit little-endian floats"). Needs chromium and node; run by hand, never in the build.
set -e
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../../../src/env/idl/audio_renders.txt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/audio.html" <<'HTML'
<!doctype html><html><head><meta charset="utf-8"></head><body><script>
// A source (an oscillator of `type` at `frequency` Hz, started at 0) through a compressor
// with `params`, as the fingerprint libraries wire it; named as the workbench names graphs.
async function render(type, frequency, params) {
    var ac = new OfflineAudioContext(1, 5000, 44100), osc = ac.createOscillator(), comp = ac.createDynamicsCompressor();
    osc.type = type;
    osc.frequency.value = frequency;
    Object.keys(params).forEach(function (k) { comp[k].value = params[k]; });
    osc.connect(comp);
    comp.connect(ac.destination);
    osc.start(0);
    var data = (await ac.startRendering()).getChannelData(0), bytes = new Uint8Array(data.buffer, data.byteOffset, data.byteLength);
    var text = '';
    for (var i = 0; i < bytes.length; i += 4096) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 4096));
    var f = Math.fround, graph = type + ' ' + f(frequency) + ' 0 0 > compressor ' + ['threshold', 'knee', 'ratio', 'attack', 'release'].map(function (k) {
        return f(comp[k].value);
    }).join(' ');
    return graph + '\t' + ac.sampleRate + '\t' + btoa(text);
}
(async function () {
    var lines = [
        await render('triangle', 10000, {threshold: -50, knee: 40, ratio: 12, attack: 0, release: 0.25}),
        await render('triangle', 10000, {}),
        await render('sine', 1000, {threshold: -50, knee: 40, ratio: 12, attack: 0, release: 0.2})];
    var out = document.createElement('pre');
    out.id = 'answers';
    out.textContent = lines.join('\n');
    document.body.appendChild(out);
})();
</script></body></html>
HTML
for try in 1 2 3 4 5; do
    ${CHROMIUM:-chromium} --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
        --user-data-dir="$work/profile" --virtual-time-budget=20000 --dump-dom "file://$work/audio.html" 2>/dev/null > "$work/dom"
    grep -q '<pre id="answers">' "$work/dom" && break
done
node -e '
    const fs = require("fs");
    const m = /<pre id="answers">([\s\S]*?)<\/pre>/.exec(fs.readFileSync(process.argv[1], "utf8"));
    if (!m) { console.error("no renders"); process.exit(1); }
    fs.writeFileSync(process.argv[2], m[1].replace(/&gt;/g, ">").replace(/&lt;/g, "<").replace(/&amp;/g, "&") + "\n");
' "$work/dom" "$out"
echo "recorded $(wc -l < "$out") renders into $out"
