#!/usr/bin/env bash
# End-to-end run of the password commands through the bridge host, as the page
# would call them: enable encryption, read the encrypted file, fail with a
# wrong password, unlock, save with the key session, change the password and
# remove encryption. Shows the encrypted header with xxd. At the end every
# answer and everything the host printed is searched for the passwords.
#
#   tests/native/crypto/e2e_bridge.sh [build folder]   (default build)
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
build="${1:-$root/build}"
host="$build/nestkeep-bridge-host"
[[ -x "$host" ]] || { echo "e2e_bridge: $host is missing (build it first)" >&2; exit 1; }

work="$(mktemp -d)"
host_pid=""
cleanup() {
  if [[ -n "$host_pid" ]]; then kill "$host_pid" 2>/dev/null || true; wait "$host_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/data" "$work/docs"
# The host runs until its standard input closes: keep a pipe open to it.
mkfifo "$work/stdin"
LOCALAPPDATA="$work/data" "$host" <"$work/stdin" >"$work/host.out" 2>"$work/host.err" &
host_pid=$!
exec 3>"$work/stdin"
for _ in $(seq 1 100); do [[ -s "$work/host.out" ]] && break; sleep 0.05; done
url="$(head -n 1 "$work/host.out" | jq -r .url)"
token="$(head -n 1 "$work/host.out" | jq -r .token)"
[[ "$url" == http://127.0.0.1:* ]] || { echo "e2e_bridge: host did not start" >&2; cat "$work/host.err" >&2; exit 1; }

failures=0
# invoke NAME ARGS_JSON -> prints the answer {"ok":...,"result"|"error":...}
invoke() {
  local answer
  answer="$(jq -cn --arg cmd "$1" --argjson args "$2" '{cmd:$cmd,args:$args}' |
    curl -sS -X POST "${url}__nestkeep/invoke" -H "Authorization: Bearer $token" \
      -H 'Content-Type: application/json' --data-binary @-)"
  printf '%s\n' "$answer" >>"$work/answers.log"
  printf '%s' "$answer"
}
# expect LABEL ANSWER JQ_FILTER: the filter must yield true
expect() {
  if [[ "$(printf '%s' "$2" | jq -r "$3")" == "true" ]]; then
    echo "ok   - $1"
  else
    echo "FAIL - $1: $2"
    failures=$((failures + 1))
  fi
}

doc="$work/docs/Budget.nestkeep"
password="E2e-first-password-4f1d"
wrong="E2e-wrong-password-91aa"
next="E2e-second-password-c27e"
v1="$(printf 'PK\003\004 version one of the document' | base64 -w0)"
v2="$(printf 'PK\003\004 version two of the document' | base64 -w0)"
v3="$(printf 'PK\003\004 version three, plain again' | base64 -w0)"

a="$(invoke enable_vorevi_file_encryption "$(jq -cn --arg p "$work/docs/Budget.json" --arg c "$v1" --arg w "$password" \
  '{path:$p,contentBase64:$c,password:$w}')")"
expect "enable refuses a .json file" "$a" '.ok == false and .error == "File encryption requires a .nestkeep file"'

a="$(invoke enable_vorevi_file_encryption "$(jq -cn --arg p "$doc" --arg c "$v1" --arg w "$password" \
  '{path:$p,contentBase64:$c,password:$w}')")"
expect "enable encrypts the document" "$a" '.ok and .result.encrypted == true and .result.name == "Budget.nestkeep"'
echo "Header of the encrypted file (magic, version, 64 MiB / 3 passes / 1 lane, salts, nonce, sealed length):"
xxd -l 88 "$doc"

a="$(invoke read_vorevi_file "$(jq -cn --arg p "$doc" '{path:$p}')")"
expect "reading an encrypted file gives no content" "$a" '.ok and .result.encrypted == true and .result.contentBase64 == null'

a="$(invoke clear_vorevi_file_encryption_session "$(jq -cn --arg p "$doc" '{path:$p}')")"
expect "clear answers null" "$a" '.ok and .result == null'

a="$(invoke save_vorevi_file "$(jq -cn --arg p "$doc" --arg c "$v2" '{path:$p,contentBase64:$c,expectedEncrypted:true}')")"
expect "an encrypted save without a session is refused" "$a" '.ok == false and .error == "Encryption session is unavailable"'

a="$(invoke unlock_vorevi_file "$(jq -cn --arg p "$doc" --arg w "$wrong" '{path:$p,password:$w}')")"
expect "unlock with a wrong password fails" "$a" '.ok == false and .error == "VOREVI_DECRYPTION_FAILED"'

a="$(invoke unlock_vorevi_file "$(jq -cn --arg p "$doc" --arg w "$password" '{path:$p,password:$w}')")"
expect "unlock returns the document" "$a" ".ok and .result.encrypted == true and .result.contentBase64 == \"$v1\""

a="$(invoke save_vorevi_file "$(jq -cn --arg p "$doc" --arg c "$v2" '{path:$p,contentBase64:$c,expectedEncrypted:true}')")"
expect "a save with the session stays encrypted" "$a" '.ok and .result.encrypted == true'
[[ "$(head -c 8 "$doc")" == "NKPENC01" ]] && echo "ok   - the saved file starts with the magic" ||
  { echo "FAIL - the saved file is not encrypted"; failures=$((failures + 1)); }

a="$(invoke change_vorevi_file_password "$(jq -cn --arg p "$doc" --arg c "$v2" --arg o "$wrong" --arg n "$next" \
  '{path:$p,contentBase64:$c,currentPassword:$o,newPassword:$n}')")"
expect "change with a wrong current password fails" "$a" '.ok == false and .error == "VOREVI_DECRYPTION_FAILED"'

a="$(invoke change_vorevi_file_password "$(jq -cn --arg p "$doc" --arg c "$v2" --arg o "$password" --arg n "$next" \
  '{path:$p,contentBase64:$c,currentPassword:$o,newPassword:$n}')")"
expect "change the password" "$a" '.ok and .result.encrypted == true'

a="$(invoke unlock_vorevi_file "$(jq -cn --arg p "$doc" --arg w "$password" '{path:$p,password:$w}')")"
expect "the old password no longer opens the file" "$a" '.ok == false and .error == "VOREVI_DECRYPTION_FAILED"'
a="$(invoke unlock_vorevi_file "$(jq -cn --arg p "$doc" --arg w "$next" '{path:$p,password:$w}')")"
expect "the new password opens the saved version" "$a" ".ok and .result.contentBase64 == \"$v2\""

a="$(invoke disable_vorevi_file_encryption "$(jq -cn --arg p "$doc" --arg c "$v3" --arg o "$next" \
  '{path:$p,contentBase64:$c,currentPassword:$o}')")"
expect "remove encryption" "$a" '.ok and .result.encrypted == false'
[[ "$(base64 -w0 <"$doc")" == "$v3" ]] && echo "ok   - the file on disk is the plain document" ||
  { echo "FAIL - the plain file differs"; failures=$((failures + 1)); }

a="$(invoke save_vorevi_file "$(jq -cn --arg p "$doc" --arg c "$v3" '{path:$p,contentBase64:$c,expectedEncrypted:false}')")"
expect "a plain save after removal writes plain bytes" "$a" '.ok and .result.encrypted == false'

# No password in any answer, in what the host printed, or in any file it wrote.
leaks=0
for secret in "$password" "$wrong" "$next"; do
  if grep -rqaF -- "$secret" "$work/answers.log" "$work/host.out" "$work/host.err" "$work/data" "$work/docs"; then
    echo "FAIL - a password appears in the host's output or files"
    leaks=$((leaks + 1))
  fi
done
[[ $leaks -eq 0 ]] && echo "ok   - no password in answers, host output or written files"
failures=$((failures + leaks))

exec 3>&-
if [[ $failures -ne 0 ]]; then
  echo "e2e_bridge: $failures failed"
  exit 1
fi
echo "e2e_bridge: all checks passed"
