#!/usr/bin/env bash
# Document files through the bridge host: the commands, and the open and save
# dialogs answered by the test seam. (The durability test of saves runs with
# the C++ tests: ctest -R files_durability.)
set -euo pipefail
APP=${1:?path of build/nestkeep}
build=$(cd "$(dirname "$APP")" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
node "$here/dialogs.mjs" "$build/nestkeep-bridge-host"
