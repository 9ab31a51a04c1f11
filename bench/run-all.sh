#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Hourglide developers

# Runs every benchmark of a build: each *_bench program in BUILD_DIR/bench, then each
# bench/*-process.sh script (given BUILD_DIR). Fails when any of them fails.
set -uo pipefail
if [ $# -ne 1 ]; then
    echo "usage: $0 BUILD_DIR" >&2
    exit 2
fi
build_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
status=0
shopt -s nullglob
ran=0
for bench in "$build_dir"/bench/*_bench; do
    [ -f "$bench" ] && [ -x "$bench" ] || continue
    echo "== $(basename "$bench")"
    "$bench" || status=1
    ran=1
done
for script in "$here"/*-process.sh; do
    echo "== $(basename "$script")"
    bash "$script" "$build_dir" || status=1
    ran=1
done
if [ $ran -eq 0 ]; then
    echo "no benchmarks in $build_dir/bench (configure with -DHOURGLIDE_BUILD_BENCHMARKS=ON)" >&2
    exit 1
fi
exit $status
