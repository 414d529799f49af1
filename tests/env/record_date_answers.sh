#!/bin/sh
# Records V8's answers to date_cases.js into date_answers.txt, in the zone Asia/Shanghai
# (the built-in persona's). Needs a node whose V8 is Chrome 124's, 12.4 (node 22):
# NODE=/path/to/node22. Run by hand, never in the build.
set -e
here=$(cd "$(dirname "$0")" && pwd)
node=${NODE:-node}
"$node" -e 'if (!/^12\.4\./.test(process.versions.v8)) { console.error("V8 " + process.versions.v8 + " is not 12.4"); process.exit(1); }'
{
    echo "# V8 12.4's answers to date_cases.js (Chrome 124's engine) in Asia/Shanghai, recorded by record_date_answers.sh."
    TZ=Asia/Shanghai "$node" -e 'eval(require("fs").readFileSync(process.argv[1], "utf8")); console.log(dateCases.join("\n"));' "$here/date_cases.js"
} > "$here/date_answers.txt"
echo "recorded $(grep -vc '^#' "$here/date_answers.txt") answers"
