#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Hourglide developers

# The command line as a status bar runs it, beside label_yardstick (a Qt Core program that prints one
# formatted time) in the same run: `hourglide label` run ROUNDS times (40 by default) in turns with
# the yardstick, CPU time and peak memory each, medians compared; then `label --follow` and the
# yardstick's --follow side by side for FOLLOW_SECONDS (180 by default), resident memory compared.
#
# usage: bench/cli-process.sh BUILD_DIR
# Targets: label within 1.5x the yardstick's CPU time and 1.25x its peak memory; label --follow's
# resident memory after the wait within 1.25x the yardstick's.
set -uo pipefail
[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
build_dir=$(cd "$1" && pwd)
program=$build_dir/bin/hourglide
yardstick=$build_dir/bench/label_yardstick
usage=$build_dir/bench/process_usage
for file in "$program" "$yardstick" "$usage"; do
    [ -x "$file" ] || { echo "$0: no program at $file" >&2; exit 1; }
done
python=/usr/bin/python3
[ -x "$python" ] || python=python3

work=$(mktemp -d /tmp/hourglide-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
# A home of its own, as a fresh user's: the default city list.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_RUNTIME_DIR=$work/runtime TZ=Europe/Zagreb
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

"$python" - "$program" "$yardstick" "$usage" "${ROUNDS:-40}" "${FOLLOW_SECONDS:-180}" <<'MEASURE'
import os, statistics, subprocess, sys, time

program, yardstick, usage = sys.argv[1], sys.argv[2], sys.argv[3]
rounds, follow_seconds = int(sys.argv[4]), int(sys.argv[5])
label = [program, "label"]
stick = [yardstick]

def run_once(argv):
    """CPU time in ms and peak resident memory in MB of one run, from the kernel's account of it."""
    done = subprocess.run([usage] + argv, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"{argv} failed")
    cpu_us, peak_kb = done.stdout.split()
    return int(cpu_us) / 1000, int(peak_kb) / 1024

# One run of each first, unmeasured, so both start from a warm page cache.
run_once(label)
run_once(stick)
measured = {"label": [], "stick": []}
for _ in range(rounds):
    measured["label"].append(run_once(label))
    measured["stick"].append(run_once(stick))

def medians(name):
    runs = measured[name]
    return statistics.median(r[0] for r in runs), statistics.median(r[1] for r in runs)

label_cpu, label_mem = medians("label")
stick_cpu, stick_mem = medians("stick")
def verdict(ratio, target):
    return "meets" if ratio <= target else "MISSES"
print(f"hourglide label:  CPU {label_cpu:.1f} ms, peak RSS {label_mem:.1f} MB (median of {rounds})")
print(f"label_yardstick:  CPU {stick_cpu:.1f} ms, peak RSS {stick_mem:.1f} MB (median of {rounds})")
cpu_ratio, mem_ratio = label_cpu / stick_cpu, label_mem / stick_mem
print(f"label / yardstick CPU time: {cpu_ratio:.2f}x (target <= 1.5x, {verdict(cpu_ratio, 1.5)})")
print(f"label / yardstick peak RSS: {mem_ratio:.2f}x (target <= 1.25x, {verdict(mem_ratio, 1.25)})")
sys.stdout.flush()

def status_kb(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0

def cpu_ms(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) * 1000 / os.sysconf("SC_CLK_TCK")

followers = {name: subprocess.Popen(argv + ["--follow"], stdout=subprocess.DEVNULL)
             for name, argv in (("label", label), ("stick", stick))}
time.sleep(follow_seconds)
rss = {}
for name, process in followers.items():
    if process.poll() is not None:
        sys.exit(f"{name} --follow ended early")
    rss[name] = status_kb(process.pid, "VmRSS") / 1024
    cpu = cpu_ms(process.pid)
    print(f"{'hourglide label' if name == 'label' else 'label_yardstick'} --follow after {follow_seconds} s: "
          f"RSS {rss[name]:.1f} MB, CPU {cpu:.0f} ms in all")
    process.terminate()
    process.wait()
follow_ratio = rss["label"] / rss["stick"]
print(f"label --follow / yardstick RSS after {follow_seconds} s: {follow_ratio:.2f}x "
      f"(target <= 1.25x, {verdict(follow_ratio, 1.25)})")
MEASURE
