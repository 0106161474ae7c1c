#!/usr/bin/env bash
# Submits a simulator run as a Slurm array of M shards and a merge that waits for all of them.
# usage: tools/slurm/submit.sh OUT_DIR M RUN_OPTIONS...   (the options of `inkduel-sim run` without
#        --shard, --jobs and --out; extra sbatch options in SBATCH_EXTRA, e.g. "--partition=batch")
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:?usage: submit.sh OUT_DIR M RUN_OPTIONS...}
shards=${2:?usage: submit.sh OUT_DIR M RUN_OPTIONS...}
shift 2
[[ $shards =~ ^[1-9][0-9]*$ ]] || { echo "submit.sh: M must be a whole number of at least 1" >&2; exit 2; }
mkdir -p "$out"
read -r -a extra <<< "${SBATCH_EXTRA:-}"
array=$(sbatch --parsable "${extra[@]}" --array="1-$shards" --chdir="$out" "$here/inkduel-sim.sbatch" "$out" "$@")
array=${array%%;*}
merge=$(sbatch --parsable "${extra[@]}" --dependency="afterok:$array" --chdir="$out" \
  "$here/inkduel-sim-merge.sbatch" "$out" "$shards")
echo "array job $array ($shards shards), merge job ${merge%%;*}; the report will be $out/report.html"
