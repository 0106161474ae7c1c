#!/usr/bin/env bash
# Joins the M shards of a run in OUT_DIR into OUT_DIR/merged and writes OUT_DIR/report.html.
# usage: sbatch --dependency=afterok:ARRAY_JOB inkduel-sim-merge.sbatch OUT_DIR M
#SBATCH --job-name=inkduel-sim-merge
#SBATCH --output=inkduel-sim-merge-%j.out
set -euo pipefail
out=${1:?usage: inkduel-sim-merge.sbatch OUT_DIR M}
shards=${2:?usage: inkduel-sim-merge.sbatch OUT_DIR M}
sim=${INKDUEL_SIM:-inkduel-sim}
dirs=()
for ((i = 1; i <= shards; i++)); do dirs+=("$out/shard-$i"); done
# --force: a merge job run again replaces the merged run it wrote before.
"$sim" merge "${dirs[@]}" --force --out "$out/merged"
"$sim" report "$out/merged" --out "$out/report.html"
