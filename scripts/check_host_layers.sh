#!/usr/bin/env bash
# Fails when a host source includes a layer above its own. The layers, lowest
# first: platform <- lib/core <- db <- lib/app <- lib/gui, lib/server <- main.cpp.
set -euo pipefail
cd "$(dirname "$0")/../src"

# folder: the include prefixes it must not use
declare -A forbidden=(
  [platform]="lib/ db/"
  [lib/core]="db/ lib/app/ lib/gui/ lib/server/"
  [db]="lib/app/ lib/gui/ lib/server/"
  [lib/app]="lib/gui/ lib/server/"
  [lib/gui]="lib/server/"
  [lib/server]="lib/gui/"
)
status=0
for folder in "${!forbidden[@]}"; do
  for prefix in ${forbidden[$folder]}; do
    if hits=$(grep -rn --include='*.h' --include='*.cpp' "#include \"$prefix" "$folder"); then
      echo "$hits" | sed "s|^|src/|; s|\$|   <- $folder must not include $prefix|"
      status=1
    fi
  done
done
exit $status
