#!/usr/bin/env bash
# One shard of a simulator run a task: task k of an array of M tasks plays shard k/M of the players.
# usage: sbatch --array=1-M [--cpus-per-task=C] inkduel-sim.sbatch OUT_DIR RUN_OPTIONS...
#   RUN_OPTIONS are those of `inkduel-sim run` without --shard, --jobs and --out (e.g. --players 1000000
#   --stages 40 --policy casual --seed 7). Set INKDUEL_SIM to the program when it is not on the PATH.
#SBATCH --job-name=inkduel-sim
#SBATCH --cpus-per-task=8
#SBATCH --output=inkduel-sim-%A_%a.out
set -euo pipefail
out=${1:?usage: inkduel-sim.sbatch OUT_DIR RUN_OPTIONS...}
shift
sim=${INKDUEL_SIM:-inkduel-sim}
: "${SLURM_ARRAY_TASK_ID:?submit as an array job: sbatch --array=1-M}"
shards=${SLURM_ARRAY_TASK_COUNT:-1}
shard=$((SLURM_ARRAY_TASK_ID - ${SLURM_ARRAY_TASK_MIN:-1} + 1))
# --resume: a task Slurm runs again (a lost node, a requeue) goes on where the last try stopped.
exec "$sim" run "$@" --jobs "${SLURM_CPUS_PER_TASK:-1}" --shard "$shard/$shards" --no-progress --resume \
  --out "$out/shard-$shard"
