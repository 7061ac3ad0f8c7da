#!/usr/bin/env bash
# Writes the packaged, encrypted ad configuration src/content/data/Data.xml from
# tools/adconfig/Data.source.xml with the pass phrase of the ad settings
# (ORRIN_ADS_PASSPHRASE overrides it). Needs a built orrin-adconfig (default build/bin).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tool="${ORRIN_ADCONFIG:-$root/build/bin/orrin-adconfig}"
"$tool" encrypt "$root/tools/adconfig/Data.source.xml" > "$root/src/content/data/Data.xml"
"$tool" check "$root/src/content/data/Data.xml" > /dev/null
echo "wrote $root/src/content/data/Data.xml"
