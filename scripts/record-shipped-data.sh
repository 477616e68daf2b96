#!/usr/bin/env bash
# Appends to packaging/data-history.sha256 the checksum of every file of data/ that it does not
# list yet, so that the copies users have of the version before are recognised and replaced.
# Run it after changing a file of data/, and commit both.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
history=$top/packaging/data-history.sha256
cd "$top/data"
for f in *; do
  [ -f "$f" ] || continue
  line="$(sha256sum "$f" | cut -d' ' -f1)  $f"
  grep -qxF "$line" "$history" || { echo "$line" >>"$history"; echo "recorded: $line"; }
done
