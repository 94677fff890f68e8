#!/usr/bin/env bash
# tools/setup against stand-ins for apt-get, dpkg-query, id and sudo: who it
# installs as, that it waits for the package lock, what it installs and what it
# says when it cannot. Usage: setup_test.sh PATH/TO/tools/setup
set -uo pipefail
setup=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# make_fakes DIR WITH_SUDO: the commands tools/setup may run, and nothing else.
make_fakes() {
  local bin=$1 with_sudo=$2
  mkdir -p "$bin"
  ln -s "$(command -v grep)" "$bin/grep"
  ln -s "$(command -v env)" "$bin/env"
  cat >"$bin/dpkg-query" <<'FAKE'
#!/bin/bash
[ -n "${FAKE_ALL_INSTALLED:-}" ] && printf 'install ok installed'
FAKE
  cat >"$bin/id" <<'FAKE'
#!/bin/bash
echo "$FAKE_UID"
FAKE
  cat >"$bin/apt-get" <<'FAKE'
#!/bin/bash
echo "${FAKE_VIA:-direct} apt-get $*" >>"$FAKE_LOG"
FAKE
  if [ "$with_sudo" = yes ]; then
    cat >"$bin/sudo" <<'FAKE'
#!/bin/bash
FAKE_VIA=sudo exec "$@"
FAKE
  fi
  chmod +x "$bin"/*
}

failed=0 passed=0
fail() { echo "FAIL $name: $*"; wrong=yes; }

# name | uid | sudo here | all installed | argument | exit status | what the calls must hold | what they must not
cases=(
  "root installs directly|0|no||-|0|direct apt-get -o DPkg::Lock::Timeout=600 update;direct apt-get -o DPkg::Lock::Timeout=600 install; libsdl2-dev ; fonts-noto-cjk ; fonts-noto-core |sudo ; fonts-noto-extra; espeak-ng; sox; clang-14"
  "a user goes through sudo|1000|yes||-|0|sudo apt-get -o DPkg::Lock::Timeout=600 update;sudo apt-get -o DPkg::Lock::Timeout=600 install|direct apt-get"
  "a user without sudo is told what to do|1000|no||-|1|run tools/setup as root;apt-get install |apt-get -o"
  "authoring adds the generators' tools|0|no||--authoring|0| espeak-ng; sox| fonts-noto-extra"
  "fuzz adds clang and its fuzzer runtime|0|no||--fuzz|0| clang-14 ; libclang-rt-14-dev ; libsdl2-dev | espeak-ng"
  "nothing to install needs no root|1000|no|yes|-|0||apt-get"
  "an unknown argument is refused|0|no||--everything|2|usage: tools/setup|apt-get"
)

for row in "${cases[@]}"; do
  IFS='|' read -r name uid with_sudo all_installed argument status must must_not <<<"$row"
  dir=$work/$passed-$failed
  make_fakes "$dir/bin" "$with_sudo"
  args=()
  [ "$argument" = - ] || args=("$argument")
  FAKE_UID=$uid FAKE_LOG=$dir/calls FAKE_ALL_INSTALLED=$all_installed PATH=$dir/bin \
    /bin/bash "$setup" "${args[@]}" >"$dir/out" 2>&1
  got=$?
  touch "$dir/calls"
  # The calls, each with a space after it so that " name " matches whole words,
  # then what the script printed.
  seen="$(sed 's/$/ /' "$dir/calls")
$(cat "$dir/out")"
  wrong=no
  [ "$got" = "$status" ] || fail "exit status $got, expected $status"
  IFS=';' read -r -a wanted <<<"$must"
  for text in "${wanted[@]}"; do
    [ -z "$text" ] || [[ "$seen" == *"$text"* ]] || fail "nothing has \"$text\""
  done
  IFS=';' read -r -a unwanted <<<"$must_not"
  for text in "${unwanted[@]}"; do
    [ -z "$text" ] || [[ "$seen" != *"$text"* ]] || fail "it has \"$text\""
  done
  if [ "$wrong" = no ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "--- what it ran and said:"
    echo "$seen"
  fi
done

echo "setup: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
