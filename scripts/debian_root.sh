#!/usr/bin/env bash
# Usage: sudo scripts/debian_root.sh [SUITE [COMMAND]]
# Runs COMMAND (default: CI=true ./test.sh) as root in a fresh clone of the commit checked out here,
# inside a fresh root of the Debian release SUITE (default: trixie, Debian 13), so the suite is seen
# passing on a release other than this machine's without a machine of that release. The root is
# made by mmdebstrap (minbase, git) from the Debian mirror this machine's apt uses, with the
# suite's name in place of this machine's; like a new machine it has downloaded no package lists,
# and COMMAND installs what it needs itself. The clone lives in "/root/Мои документы/arraysum 2",
# so a path with spaces and Cyrillic letters stays covered.
# The run has its own PID, mount, UTS and IPC namespaces: whatever COMMAND starts dies with it, and
# its mounts (/proc, /sys, a minimal /dev with /dev/pts and /dev/shm, for Xvfb, weston, the browsers
# and Wine) vanish with it. The network is this machine's (apt, npm).
# The bare root is kept as a tarball in /var/cache/arraysum/ (DEBIAN_ROOT_CACHE), named after the
# dates of the mirror's Release files, so it is made again whenever the mirror changes.
# Exits with COMMAND's status; 124 when it runs past DEBIAN_ROOT_TIMEOUT seconds (default 2400),
# 125 when the root could not be set up.
set -euo pipefail

die() { echo "debian_root.sh: $*" >&2; exit 125; }

# The second half, run as PID 1 of the new namespaces: the mounts, then COMMAND in the root.
if [ "${1:-}" = --inside ]; then
    set -E
    trap 'die "setting up the root failed at: $BASH_COMMAND"' ERR
    mount -t proc -o nosuid,nodev,noexec proc "$root/proc"   # this run's processes only
    mount -t sysfs -o ro,nosuid,nodev,noexec sysfs "$root/sys"
    # A /dev of its own, as container tools make it, without this machine's disks.
    mount -t tmpfs -o mode=755,nosuid,size=1m dev "$root/dev"
    for node in null:1:3 zero:1:5 full:1:7 random:1:8 urandom:1:9 tty:5:0; do
        IFS=: read -r name major minor <<<"$node"
        mknod -m 666 "$root/dev/$name" c "$major" "$minor"
    done
    mkdir "$root/dev/pts" "$root/dev/shm"
    mount -t devpts -o newinstance,ptmxmode=0666,mode=620,gid=5 devpts "$root/dev/pts"
    mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm"   # Chromium's and Firefox's memory
    ln -s pts/ptmx "$root/dev/ptmx"
    ln -s /proc/self/fd "$root/dev/fd"
    for stream in stdin:0 stdout:1 stderr:2; do ln -s "/proc/self/fd/${stream#*:}" "$root/dev/${stream%:*}"; done
    trap - ERR
    # A TERM (the caller's time limit, ^C) ends everything in the namespace at once.
    trap 'kill -KILL -1 2>/dev/null; exit 143' TERM HUP INT
    env=(HOME=/root USER=root LOGNAME=root SHELL=/bin/bash PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
    [ -z "${ca:-}" ] || env+=(NODE_EXTRA_CA_CERTS="$ca")
    # shellcheck disable=SC2016   # $1 and $2 are the inner shell's
    chroot "$root" /usr/bin/env --default-signal -i "${env[@]}" \
        /bin/bash -c 'cd "$1" && eval "$2"' bash "$clone" "$command" </dev/null &
    rc=0
    wait $! || rc=$?
    exit $rc   # PID 1 ending kills whatever COMMAND left behind
fi

self=$(readlink -f "$0")
cd "$(dirname "$self")/.."
suite=${1:-trixie}
command=${2:-CI=true ./test.sh}
[ "$(id -u)" = 0 ] || die "needs root (mmdebstrap, mounts, chroot): sudo $0 $*"
[[ $suite =~ ^[a-z]+$ ]] || die "SUITE is a Debian release's name, as trixie or bookworm"
commit=$(git rev-parse HEAD) || die "$PWD is not a git clone with a commit"
source scripts/setup.sh
ensure_packages "${debian_root_packages[@]}" || die "could not install ${debian_root_packages[*]}"

# This machine's Debian sources (the release, its updates and its security archive) with SUITE in
# place of this machine's release: apt's own list of what it reads, so either format of
# sources.list works, and other vendors' archives stay out.
host=$(. /etc/os-release && echo "$VERSION_CODENAME")
# shellcheck disable=SC2016   # apt's own $(...) fields
mapfile -t sources < <(apt-get indextargets --no-release-info --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' |
    awk -v host="$host" -v suite="$suite" '$2 ~ "^" host "(-updates|-security)?$" { sub(host, suite, $2); print "deb " $0 }' | sort -u)
[ ${#sources[@]} -gt 0 ] || die "this machine's apt sources name no Debian archive for $host"
# The settings of this machine's apt that reaching its mirror takes (a proxy, a mirror whose
# Release files are older than their Valid-Until), for mmdebstrap and, through it, the root's apt.
mapfile -t aptopts < <(apt-config dump | sed -n -E 's/^(Acquire::(https?::Proxy|Check-Valid-Until|Check-Date)) (.*)$/\1 \3/p')

# The cached root is good while the mirror's Release files carry the dates it was made from.
cache=${DEBIAN_ROOT_CACHE:-/var/cache/arraysum}
mkdir -p "$cache"
release=$(mktemp)
trap 'rm -f "$release"' EXIT
stamp=("$suite" minbase git "$(mmdebstrap --version)")
for source in "${sources[@]}"; do
    read -r _ uri dist _ <<<"$source"
    /usr/lib/apt/apt-helper -o APT::Sandbox::User=root download-file "${uri}dists/$dist/InRelease" "$release" >/dev/null ||
        die "could not read ${uri}dists/$dist/InRelease"
    stamp+=("$uri $dist $(sed -n 's/^Date: //p' "$release")")
done
tarball=$cache/debian-$suite-$(printf '%s\n' "${stamp[@]}" | sha256sum | cut -c1-16).tar
if [ ! -f "$tarball" ]; then
    echo "debian_root.sh: making a Debian $suite root from ${sources[*]}" >&2
    rm -f "$cache/debian-$suite-"*.tar
    # Its own mount namespace, so nothing mmdebstrap mounts outlives it.
    unshare --mount --propagation private -- mmdebstrap --quiet --format=tar --variant=minbase --include=git \
        "${aptopts[@]/#/--aptopt=}" "$suite" "$tarball.part" "${sources[@]}" || die "mmdebstrap failed"
    mv "$tarball.part" "$tarball"
fi

# The throwaway root, on disk (builds and browsers need more room than a /tmp in memory may have).
# What a run killed outright left is removed first: its namespace died with it, so nothing is
# mounted there.
for old in /var/tmp/arraysum-debian-root.*; do
    [ -d "$old" ] && ! kill -0 "$(cat "$old/pid" 2>/dev/null || echo 0)" 2>/dev/null && rm -rf --one-file-system "$old"
done
run=$(mktemp -d /var/tmp/arraysum-debian-root.XXXXXX)
echo $$ >"$run/pid"
root=$run/root
trap 'rm -f "$release"; rm -rf --one-file-system "$run"' EXIT
mkdir "$root"
tar -C "$root" -xf "$tarball" || { rm -rf "$tarball"; die "could not unpack $tarball (removed; run again)"; }
cp /etc/resolv.conf /etc/hosts "$root/etc/"
# The certificates this machine's Node trusts for the npm registry.
ca=
if [ -f "${NODE_EXTRA_CA_CERTS:-}" ]; then
    ca=/usr/local/share/registry-ca.crt
    cp "$NODE_EXTRA_CA_CERTS" "$root$ca"
fi
clone="/root/Мои документы/arraysum 2"
{ git clone -q --no-local "$PWD" "$root$clone" && git -C "$root$clone" checkout -q --detach "$commit"; } ||
    die "could not clone $commit into the root"

echo "debian_root.sh: $(git log -1 --format='%h (%s)') in Debian $suite: $command" >&2
export root clone command ca
# --pdeathsig and --kill-child: if this script dies, even by SIGKILL, the namespace dies with it.
# In the background, so a TERM to this script ends the run at once (then its files are removed).
setpriv --pdeathsig KILL timeout --kill-after=10 "${DEBIAN_ROOT_TIMEOUT:-2400}" setpriv --pdeathsig KILL \
    unshare --pid --fork --kill-child --mount --uts --ipc --propagation private -- bash "$self" --inside &
inside=$!
trap 'kill -TERM "$inside" 2>/dev/null' TERM INT HUP
rc=0
wait "$inside" || rc=$?
wait "$inside" 2>/dev/null || true   # after a signal: until the namespace has gone
[ $rc -ne 124 ] || echo "debian_root.sh: timed out after ${DEBIAN_ROOT_TIMEOUT:-2400} s" >&2
echo "debian_root.sh: Debian $suite: exit status $rc" >&2
exit $rc
