#!/bin/sh
# tools/instalar-dependencias against stand-ins of dpkg, apt-get, sudo and id
# on a PATH that holds nothing else: what it installs, when it runs
# apt-get update, and what it says when it cannot install.
#
#   instalar_dependencias_test.sh SCRIPT
set -u
script=$1
bash=$(command -v bash)
work=$(mktemp -d "${TMPDIR:-/tmp}/instalar.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0

# A fake machine: bin/ holds the stand-ins chosen for a case; status holds
# each package dpkg knows and its state; calls logs every apt-get and sudo
# call.
machine() { # uid, stand-ins...
  rm -rf "$work/bin" && mkdir "$work/bin" && : >"$work/calls"
  ln -s "$(command -v env)" "$work/bin/env"
  printf '#!%s\necho %s\n' "$bash" "$1" >"$work/bin/id"
  shift
  for tool in "$@"; do
    case "$tool" in
      dpkg) printf '#!%s\nline=$(%s "^$2 " "%s") || exit 1\necho "Package: $2"\necho "Status: ${line#* }"\n' \
        "$bash" "$(command -v grep)" "$work/status" ;;
      apt-get) printf '#!%s\necho "apt-get $*" >>"%s"\n' "$bash" "$work/calls" ;;
      sudo) printf '#!%s\necho "sudo" >>"%s"\nexec "$@"\n' "$bash" "$work/calls" ;;
      sudo-refused) tool=sudo; printf '#!%s\nexit 1\n' "$bash" ;;
    esac >"$work/bin/$tool"
  done
  chmod +x "$work/bin/"*
}

installed() { printf '%s install ok installed\n' "$@" >"$work/status"; }
removed() { printf '%s deinstall ok config-files\n' "$@" >>"$work/status"; }

# Every package of the base list, as the script names them.
all="cmake g++ pkg-config libgtest-dev libncurses-dev libcairo2-dev fonts-dejavu-core tmux groff-base man-db"

check() { # name, expected status, expected calls, text the messages hold ("": none), args...
  name=$1 status=$2 calls=$3 says=$4
  shift 4
  PATH="$work/bin" "$bash" "$script" "$@" >"$work/out" 2>&1
  got=$?
  if [ -n "$says" ]; then grep -qF -- "$says" "$work/out"; else ! [ -s "$work/out" ]; fi
  said=$?
  if [ "$got" != "$status" ] || [ "$(cat "$work/calls")" != "$calls" ] || [ "$said" != 0 ]; then
    echo "FALLA: $name: estado $got (se esperaba $status)" >&2
    echo "  llamadas: $(cat "$work/calls")" >&2
    echo "  se esperaba: $calls" >&2
    echo "  mensajes: $(cat "$work/out")" >&2
    echo "  debían decir: $says" >&2
    failed=1
  fi
}

# shellcheck disable=SC2086 # the lists are words
installed $all
machine 0 dpkg apt-get
check "nada falta: ni update ni install, nada dicho" 0 "" ""

installed $(echo "$all" | sed 's/ tmux / /; s/libcairo2-dev //')
machine 0 dpkg apt-get
check "root: update, luego solo lo que falta" 0 "apt-get update
apt-get install -y libcairo2-dev tmux" "faltan libcairo2-dev tmux"

installed $(echo "$all" | sed 's/ tmux / /; s/libcairo2-dev //')
removed tmux
machine 0 dpkg apt-get
check "un paquete quitado que dejó su configuración falta" 0 "apt-get update
apt-get install -y libcairo2-dev tmux" "faltan libcairo2-dev tmux"

machine 1000 dpkg apt-get sudo
check "sin root, con sudo" 0 "sudo
apt-get update
sudo
apt-get install -y libcairo2-dev tmux" "sudo"

machine 1000 dpkg apt-get
check "sin root ni sudo: la orden exacta, estado 1" 1 "" \
  "apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y libcairo2-dev tmux"

machine 1000 dpkg apt-get sudo-refused
check "sudo que no deja: la orden exacta, estado 1" 1 "" \
  "apt-get install -y libcairo2-dev tmux"

machine 0 dpkg apt-get
check "--mostrar no instala" 0 "" "apt-get install -y libcairo2-dev tmux" --mostrar

installed $all
machine 0 dpkg apt-get
check "--ci: lo de la integración continua" 0 "apt-get update
apt-get install -y clang-format clang libclang-rt-14-dev libbenchmark-dev liblapack-dev libopenblas-dev" \
  "faltan clang-format" --ci

machine 0
check "sin apt-get: los paquetes, estado 1" 1 "" "$all"

machine 0 dpkg apt-get
check "opción desconocida" 1 "" "opción desconocida \"--todo\"" --todo

exit "$failed"
