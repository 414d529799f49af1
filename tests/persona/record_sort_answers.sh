#!/bin/sh
# Records V8's answers to sort_cases.js into sort_answers.txt. Needs a node whose V8 is the
# one the persona's Chrome (124) has: V8 12.4, as node 22 carries it (NODE=/path/to/node22).
# Run by hand, never in the build.
set -e
here=$(cd "$(dirname "$0")" && pwd)
node=${NODE:-node}
"$node" -e 'if (!/^12\.4\./.test(process.versions.v8)) { console.error("V8 " + process.versions.v8 + " is not 12.4"); process.exit(1); }'
{
    echo "# V8 12.4's answers to sort_cases.js (Chrome 124's engine), recorded by record_sort_answers.sh."
    "$node" -e 'eval(require("fs").readFileSync(process.argv[1], "utf8")); console.log(sortCases.join("\n"));' "$here/sort_cases.js"
} > "$here/sort_answers.txt"
echo "recorded $(grep -vc '^#' "$here/sort_answers.txt") answers"
