#!/usr/bin/env bash
# Installs the Debian packages listed in tools/packages.txt that are not installed yet.
# Does nothing (and touches no package index) when all of them are present.
# ORRIN_SKIP_DEPS=1 skips the step entirely.
set -euo pipefail

list="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/packages.txt"

if [[ "${ORRIN_SKIP_DEPS:-0}" == 1 ]]; then
  exit 0
fi
if ! command -v dpkg-query >/dev/null; then
  echo "deps: dpkg-query not found (not a Debian system?); install the packages in $list yourself" >&2
  exit 0
fi

mapfile -t wanted < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "$list")
missing=()
for pkg in "${wanted[@]}"; do
  if [[ "$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null)" != installed ]]; then
    missing+=("$pkg")
  fi
done
if ((${#missing[@]} == 0)); then
  exit 0
fi

as_root=()
if ((EUID != 0)); then
  if ! command -v sudo >/dev/null; then
    echo "deps: missing ${missing[*]}; run as root or install sudo" >&2
    exit 1
  fi
  as_root=(sudo)
fi

# sudo drops the environment, so the front end is passed through env.
apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q)
echo "deps: installing ${missing[*]}" >&2
"${apt[@]}" update
"${apt[@]}" install -y "${missing[@]}"
