#!/usr/bin/env bash
# Installs what is missing (Debian packages, npm packages) and builds the UI
# and the native programs. Idempotent: a second run only rebuilds what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

DEBIAN_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libwebkit2gtk-4.1-dev libgtk-3-dev nlohmann-json3-dev libsodium-dev libargon2-dev libssl-dev
  libcurl4-openssl-dev libbrotli-dev libzip-dev libgtest-dev libgmock-dev libcpp-httplib-dev libsimdjson-dev libidn2-dev libx11-dev libvulkan-dev libwebp-dev libpng-dev openssl minisign
  clang libclang-rt-14-dev
  xvfb xauth x11-utils xdotool wmctrl openbox imagemagick chromium unzip xxd curl jq python3 iproute2
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for pkg in "${DEBIAN_PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing Debian packages: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if ! command -v node >/dev/null 2>&1; then
  echo "setup: Node.js 20.19 or newer is required (node was not found)" >&2
  exit 1
fi
node -e 'const [a,b]=process.versions.node.split(".").map(Number); if (a<20||(a===20&&b<19)) { console.error("setup: Node.js 20.19 or newer is required, found "+process.versions.node); process.exit(1); }'

# npm packages from the lock file; reinstalled only when the lock file changed.
stamp=node_modules/.nestkeep-lock.sha256
want=$(sha256sum package-lock.json | cut -d' ' -f1)
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$want" ]; then
  echo "setup: npm ci"
  npm ci --no-audit --no-fund --loglevel=error
  echo "$want" > "$stamp"
fi

echo "setup: building the UI"
npx vite build --logLevel warn

echo "setup: building the native programs"
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build -j "${NK_BUILD_JOBS:-$(nproc)}"
