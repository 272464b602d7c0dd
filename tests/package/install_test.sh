#!/usr/bin/env bash
# Builds the Debian package, installs it with apt-get as a user would (no recommended packages),
# checks the installed files against the package's checksums and the data files against those the
# suite tested, starts the installed olvin as an unprivileged user from that user's home folder
# under Xvfb and talks to it, checks olvin-data and the manual page, then purges the package and
# whatever its installation pulled in and removes the user, so the machine is as before.
# Argument: the build folder that ctest runs in; scripts/make-deb.sh packages build/ only.
# Needs root, apt-get and Xvfb; without them, or when olvin is already installed (which it must
# not remove), it exits 77, which ctest counts as skipped.
set -euo pipefail
cd "$(dirname "$0")/../.."
source=$PWD

skip() {
  echo "install test skipped: $*"
  exit 77
}
[ "$(cd "${1:-build}" && pwd)" = "$source/build" ] || skip "scripts/make-deb.sh packages $source/build, not $1"
[ "$(id -u)" -eq 0 ] || skip "not root"
command -v Xvfb >/dev/null || skip "no Xvfb"
command -v apt-get >/dev/null || skip "no apt-get"
installed() { [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]; }
installed olvin && skip "olvin is installed on this machine already"

user=
# The scratch folder, fail, and a cleanup that the one below replaces.
. tests/app/x_driver.sh

echo "== Building the package"
scripts/make-deb.sh >"$work/make-deb.log" 2>&1 || {
  tail -n 30 "$work/make-deb.log" >&2
  fail "scripts/make-deb.sh failed"
}
deb=$(ls "$source"/build/olvin_*.deb)

packages_now() { dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" { print $2 }' | sort; }
packages_now >"$work/before"
cleanup() {
  if [ -n "$program_pid" ]; then
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  if [ -n "$user" ]; then
    userdel --remove "$user" 2>/dev/null || echo "FAIL: could not remove the user $user" >&2
  fi
  # Purge olvin and exactly the packages that came with it.
  packages_now | comm -13 "$work/before" - >"$work/added"
  if [ -s "$work/added" ]; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -q $(cat "$work/added") >"$work/purge.log" 2>&1 ||
      cat "$work/purge.log" >&2
  fi
  installed olvin && echo "FAIL: olvin is still installed" >&2
  rm -rf "$work"
}
trap cleanup EXIT

# Minimal images often keep dpkg from unpacking manual pages (a path-exclude in
# /etc/dpkg/dpkg.cfg.d/). This one installation lets olvin's pages through, so that man can be
# asked; the machine's configuration stays as it is.
man_excluded=$(grep -ls '^path-exclude=/usr/share/man' /etc/dpkg/dpkg.cfg.d/* 2>/dev/null || true)
[ -n "$man_excluded" ] && echo "note: $man_excluded excludes manual pages; olvin's are let through for this test"

echo "== apt-get install --no-install-recommends $deb"
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=120 \
  -o DPkg::Options::=--path-include=/usr/share/man/man1/olvin* "$deb" >"$work/install.log" 2>&1 || {
  tail -n 30 "$work/install.log" >&2
  fail "apt-get install failed"
}

[ "$(command -v olvin)" = /usr/bin/olvin ] || fail "olvin is not /usr/bin/olvin"
# Every installed file as the package's checksums have it, and the data files as the suite built them.
out=$(dpkg --verify olvin 2>&1) && [ -z "$out" ] || fail "dpkg --verify olvin: $out"
dpkg-query --control-show olvin md5sums >/dev/null 2>&1 || fail "the package carries no checksums"
for file in data.dat data2.dat; do
  cmp -s "/usr/share/olvin/$file" "$source/build/runtime/$file" || fail "/usr/share/olvin/$file is not build/runtime/$file"
done
version=$(olvin-data --version) || fail "olvin-data --version failed"
[ "$version" = "olvin-data $(sed -n 's/^project(olvin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)" ] ||
  fail "olvin-data --version said '$version'"
page=$(man -w olvin) || fail "man -w olvin found no page"
[ "$page" = /usr/share/man/man1/olvin.1.gz ] || fail "man -w olvin gave $page"
man -w olvin-data >/dev/null || fail "man -w olvin-data found no page"
echo "olvin-data --version: $version; man -w olvin: $page"

# The trigger replies that "hello" may get: those of the first group whose lowercased trigger
# begins "hello", read from the conversation source.
python3 - "$source/data/data.txt" hello >"$work/hello-replies" <<'PYTHON'
import sys
text = open(sys.argv[1], "rb").read().decode("cp1252").replace("\r\n", "\n")
group = []
for line in text.split("\n") + [""]:
    if line.strip():
        group.append(line.strip())
        continue
    if not group:
        break
    if sys.argv[2].startswith(group[0].lower()):
        print("\n".join(group[1:]))
        break
    group = []
PYTHON
[ -s "$work/hello-replies" ] || fail "no group in data/data.txt answers hello"

# A user of its own, so that a file or folder installed for root alone shows as a failure.
user=olvin-check-$$
useradd --create-home --shell /bin/sh "$user" || fail "useradd $user failed"
home=$(getent passwd "$user" | cut -d: -f6)

echo "== olvin as $user from $home under Xvfb"
start_xvfb
# setpriv replaces itself with the command, so program_pid is the program's own.
(cd "$home" && exec setpriv --reuid="$user" --regid="$user" --init-groups \
  env -i HOME="$home" USER="$user" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin LANG=C.UTF-8 olvin) 2>"$work/stderr" &
program_pid=$!
find_main_window

hello_answered() { grep -Fqx -- "$(pane_text)" "$work/hello-replies"; }
type_line hello
retry 20 hello_answered || fail "hello got no trigger reply; the pane held '$(pane_text)'"

cat_printed() {
  local text
  text=$(pane_text | tr -d '\r')
  [ "$(head -n 1 <<<"$text" | tr A-Z a-z)" = cat ] && [ "$(wc -l <<<"$text")" -ge 2 ]
}
type_line "define cat"
retry 10 cat_printed || fail "define cat printed no entry; the pane held '$(pane_text | head -n 3)'"

kill -0 "$program_pid" 2>/dev/null || fail "olvin ended by itself"
[ "$(ps -o user= -p "$program_pid")" = "$user" ] || fail "olvin ran as $(ps -o user= -p "$program_pid"), not $user"
[ "$(ls /usr/share/olvin)" = "$(printf 'data.dat\ndata2.dat')" ] || fail "olvin changed /usr/share/olvin"
echo "install test passed"
