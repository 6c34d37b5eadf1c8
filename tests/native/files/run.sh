#!/usr/bin/env bash
# Document files: GTK's open and save choosers under a real display, and the
# commands with the dialog test seam through the bridge host. (The durability
# test of saves runs with the C++ tests: ctest -R files_durability.)
set -euo pipefail
APP=${1:?path of build/nestkeep}
build=$(cd "$(dirname "$APP")" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb.sh"
start_display
if ! "$build/nk_host_tests" --gtest_filter='GtkFileDialogs.*' 2>&1 | grep -E '^\[ *(OK|FAILED|PASSED|SKIPPED) *\]'; then
  echo "files: the GTK choosers failed"
  exit 1
fi
node "$here/dialogs.mjs" "$build/nestkeep-bridge-host"
