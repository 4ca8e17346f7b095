#!/bin/sh
# The subsystem folders that share the settings file include one another only
# downward, in this order from the bottom: the settings file, then printing
# (which keeps two blocks there), then the multipliers (their list is a
# printed report and keeps a block there), then the companies (whose master
# data names a municipality of the multiplier store). A folder may include
# its own files and those of lower folders, never those of higher ones.
# Usage: tests/folder_order.sh SOURCE_DIR
src=${1:?usage: folder_order.sh SOURCE_DIR}
order="settings printing multipliers companies"

status=0
rank=0
for folder in $order; do
  rank=$((rank + 1))
  higher=$(echo "$order" | tr ' ' '\n' | tail -n +$((rank + 1)) | tr '\n' '|')
  higher=${higher%|}
  [ -n "$higher" ] || continue
  found=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($higher)/" \
    --include='*.h' --include='*.cpp' "$src/$folder")
  if [ -n "$found" ]; then
    echo "$folder/ includes a folder above it ($higher):"
    echo "$found" | sed "s#^$src/##"
    status=1
  fi
done
[ $status -eq 0 ] && echo "settings < printing < multipliers < companies: every include runs downward"
exit $status
