#!/usr/bin/env bash
# Installs what is missing, builds, and starts Nestkeep (optionally with a document).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
exec ./build/nestkeep "$@"
