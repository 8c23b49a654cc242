#!/bin/sh
# Renders each manual page as man(1) shows it; any warning of the formatter,
# or a page that shows nothing, fails the test.
set -u
for tool in groff man; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "falta $tool (paquetes groff-base y man-db): no se pueden revisar las páginas" >&2
    exit 1
  fi
done
export LC_ALL=C.UTF-8 MANWIDTH=80 MAN_DISABLE_SECCOMP=1
failed=0
for page in "$@"; do
  name=$(basename "$page" .1)
  warnings=$(groff -k -man -Tutf8 -ww -z "$page" 2>&1)
  shown=$(man --warnings=all -E UTF-8 -l "$page" 2>"${TMPDIR:-/tmp}/man_warnings.$$")
  warnings=$(printf '%s\n%s' "$warnings" "$(cat "${TMPDIR:-/tmp}/man_warnings.$$")" | sed '/^$/d')
  rm -f "${TMPDIR:-/tmp}/man_warnings.$$"
  if [ -n "$warnings" ]; then
    echo "$page:" >&2
    echo "$warnings" >&2
    failed=1
  fi
  case "$shown" in
    *NOMBRE*"$name"*DESCRIPCIÓN*"ESTADO DE SALIDA"*) ;;
    *) echo "$page: man no muestra sus secciones" >&2; failed=1 ;;
  esac
done
exit "$failed"
