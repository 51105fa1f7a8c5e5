#!/usr/bin/env bash
# Installs what is missing from packages.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v dpkg-query >/dev/null; then
  echo "This is not a Debian system: make sure that the equivalents of packages.txt are installed." >&2
  exit 0
fi

installed=$(dpkg-query -W -f='${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p')
missing=()
while IFS=': ' read -r package provides; do
  if [ -n "$provides" ] && command -v "$provides" >/dev/null; then continue; fi
  grep -qxF "$package" <<<"$installed" || missing+=("$package")
done < <(grep -vE '^(#|$)' packages.txt)
[ ${#missing[@]} -gt 0 ] || exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
