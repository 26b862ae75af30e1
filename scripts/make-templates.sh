#!/usr/bin/env bash
# Remakes the import templates in resources/模板文件/: the program's own writer
# makes each as .xlsx, then a local LibreOffice saves it as the .xls the import
# windows open. Needs libreoffice-calc-nogui and python3-uno (not needed to build
# or test; the results are kept in the repository).
set -euo pipefail
cd "$(dirname "$0")/.."
ninja -C build jxc_mktemplates
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
build/tools/jxc_mktemplates "$tmp"
mkdir -p resources/模板文件
for f in "$tmp"/*.xlsx; do
  name=$(basename "$f" .xlsx)
  /usr/bin/python3 tools/xls_convert.py "$f" "resources/模板文件/$name.xls"
done
ls -l resources/模板文件
