#!/usr/bin/env bash
# A one-node Slurm cluster on this machine, for trying the cluster scripts and
# for the tests: munge and the two Slurm daemons started directly (no
# systemd), every file of theirs in one scratch folder, stopped by the pids
# they wrote there. Needs root and Debian's slurmctld, slurmd, slurm-client
# and munge (`bash scripts/setup.sh test`).
#
#   bash scripts/slurm-local.sh start [FOLDER]   prints the SLURM_CONF line to export
#   bash scripts/slurm-local.sh stop [FOLDER]
#
# FOLDER defaults to $LRPCITY_SLURM_DIR, else /tmp/lrpcity-slurm. The
# controller listens on $LRPCITY_SLURM_PORT (default 6817) and the node
# daemon on the next port, so two clusters on one machine need two ports.
set -euo pipefail

action=${1:-}
state=${2:-${LRPCITY_SLURM_DIR:-/tmp/lrpcity-slurm}}
port=${LRPCITY_SLURM_PORT:-6817}

die() {
    echo "slurm-local: $*" >&2
    exit 1
}

# Ends the daemon whose pid file is given, and waits until it has gone.
stop_daemon() {
    local pidfile=$1
    [ -s "$pidfile" ] || return 0
    local pid
    pid=$(cat "$pidfile")
    if kill "$pid" 2>/dev/null; then
        for _ in $(seq 100); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        if kill -0 "$pid" 2>/dev/null; then
            die "process $pid (from $pidfile) did not end"
        fi
    fi
    rm -f "$pidfile"
}

start() {
    [ "$(id -u)" -eq 0 ] || die "needs root (the daemons run as root and munge)"
    for program in /usr/sbin/munged /usr/sbin/slurmctld /usr/sbin/slurmd sinfo; do
        command -v "$program" >/dev/null || die "$program is missing: bash scripts/setup.sh test"
    done
    [ ! -e "$state/slurm.conf" ] || die "$state holds a cluster already: stop it first"
    local host cores
    host=$(hostname -s)
    cores=$(nproc)
    mkdir -p "$state"
    state=$(cd "$state" && pwd)
    chmod 0755 "$state"
    mkdir -p "$state/munge" "$state/munge-socket" "$state/ctld" "$state/spool" "$state/log"
    # munge wants its key private and the socket's folder open to all users,
    # both its own.
    dd if=/dev/urandom of="$state/munge/munge.key" bs=1024 count=1 status=none
    chown -R munge:munge "$state/munge" "$state/munge-socket"
    chmod 0700 "$state/munge"
    chmod 0755 "$state/munge-socket"
    chmod 0400 "$state/munge/munge.key"
    runuser -u munge -- test -x "$state/munge-socket" ||
        die "the user munge cannot reach $state: every folder above it must be open to others (chmod o+x)"
    runuser -u munge -- /usr/sbin/munged \
        --key-file="$state/munge/munge.key" \
        --socket="$state/munge-socket/munge.socket" \
        --pid-file="$state/munge/munged.pid" \
        --log-file="$state/munge/munged.log" \
        --seed-file="$state/munge/munged.seed"

    # batch_sched_delay=0: a job is started at the scheduler's next pass,
    # within a second, not up to 3 s later, as a tried experiment's steps
    # (array tasks, then the merge) follow one another.
    cat >"$state/slurm.conf" <<CONF
ClusterName=lrpcity
SlurmctldHost=$host
SlurmctldPort=$port
SlurmdPort=$((port + 1))
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$state/munge-socket/munge.socket
CredType=cred/munge
StateSaveLocation=$state/ctld
SlurmdSpoolDir=$state/spool
SlurmctldPidFile=$state/slurmctld.pid
SlurmdPidFile=$state/slurmd.pid
SlurmctldLogFile=$state/log/slurmctld.log
SlurmdLogFile=$state/log/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SchedulerType=sched/backfill
SchedulerParameters=batch_sched_delay=0
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
ReturnToService=2
MpiDefault=none
NodeName=$host CPUs=$cores State=UNKNOWN
PartitionName=debug Nodes=$host Default=YES MaxTime=INFINITE State=UP
CONF
    export SLURM_CONF=$state/slurm.conf
    /usr/sbin/slurmctld
    /usr/sbin/slurmd
    for _ in $(seq 150); do
        if sinfo --noheader --format=%t 2>/dev/null | grep -qx idle; then
            echo "export SLURM_CONF=$SLURM_CONF"
            return 0
        fi
        sleep 0.2
    done
    echo "slurm-local: the node did not come up within 30 s; the logs:" >&2
    tail -n 20 "$state/log/slurmctld.log" "$state/log/slurmd.log" >&2 || true
    stop
    exit 1
}

stop() {
    [ -d "$state" ] || return 0
    stop_daemon "$state/slurmd.pid"
    stop_daemon "$state/slurmctld.pid"
    stop_daemon "$state/munge/munged.pid"
    rm -rf "$state"
}

case "$action" in
start) start ;;
stop) stop ;;
*)
    echo "usage: bash scripts/slurm-local.sh start|stop [FOLDER]" >&2
    exit 2
    ;;
esac
