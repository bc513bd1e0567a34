#!/usr/bin/python3
"""Plots a volleyra-sim run: plot.py RUN_DIR writes PNGs next to its runs.csv and summary.csv.

win_rate.png      win rate per level for each player, with its 95 % interval
turns.png         median turns per level (10th to 90th percentile shaded)
loss_turns.png    histogram of the turn on which fights were lost
survival.png      turns survived in Survival, per player (when the run played Survival)
"""
import csv
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def read(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def player(row):
    return f"{row['bot']} σ={row['aim_error']}°"


def by_player(rows):
    groups = {}
    for r in rows:
        groups.setdefault(player(r), []).append(r)
    return groups


def story(rows):
    return [r for r in rows if r["level"] != "survival"]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: plot.py RUN_DIR")
    run = sys.argv[1]
    summary = read(os.path.join(run, "summary.csv"))
    runs = read(os.path.join(run, "runs.csv"))

    fig, ax = plt.subplots(figsize=(8, 4.5))
    for name, rows in sorted(by_player(story(summary)).items()):
        rows.sort(key=lambda r: int(r["level"]))
        x = [int(r["level"]) for r in rows]
        ax.plot(x, [float(r["win_rate"]) for r in rows], marker="o", label=name)
        ax.fill_between(x, [float(r["win_lo"]) for r in rows], [float(r["win_hi"]) for r in rows], alpha=0.15)
    ax.axhline(0.9, color="grey", lw=0.8, ls="--")
    ax.axhline(0.5, color="grey", lw=0.8, ls=":")
    ax.set(xlabel="level", ylabel="win rate", ylim=(-0.02, 1.02), title="Win rate per level")
    ax.legend()
    fig.tight_layout()
    fig.savefig(os.path.join(run, "win_rate.png"), dpi=110)
    plt.close(fig)

    fig, ax = plt.subplots(figsize=(8, 4.5))
    for name, rows in sorted(by_player(story(summary)).items()):
        rows.sort(key=lambda r: int(r["level"]))
        x = [int(r["level"]) for r in rows]
        ax.plot(x, [float(r["turns_median"]) for r in rows], marker="o", label=name)
        ax.fill_between(x, [float(r["turns_p10"]) for r in rows], [float(r["turns_p90"]) for r in rows], alpha=0.15)
    ax.axhline(8, color="grey", lw=0.8, ls="--")
    ax.set(xlabel="level", ylabel="turns", title="Turns per fight (median, 10th-90th percentile)")
    ax.legend()
    fig.tight_layout()
    fig.savefig(os.path.join(run, "turns.png"), dpi=110)
    plt.close(fig)

    fig, ax = plt.subplots(figsize=(8, 4.5))
    losses = by_player([r for r in story(runs) if r["outcome"] == "lost"])
    if losses:
        top = max(int(r["turns"]) for rows in losses.values() for r in rows)
        bins = range(0, top + 2)
        ax.hist([[int(r["turns"]) for r in rows] for rows in losses.values()], bins=bins,
                label=list(losses.keys()))
        ax.legend()
    ax.set(xlabel="turn of the loss", ylabel="fights", title="When story fights are lost")
    fig.tight_layout()
    fig.savefig(os.path.join(run, "loss_turns.png"), dpi=110)
    plt.close(fig)

    survival = by_player([r for r in runs if r["level"] == "survival"])
    if survival:
        fig, ax = plt.subplots(figsize=(8, 4.5))
        ax.hist([[int(r["turns"]) for r in rows] for rows in survival.values()], bins=20,
                label=list(survival.keys()))
        ax.axvline(50, color="grey", lw=0.8, ls="--")
        ax.axvline(150, color="grey", lw=0.8, ls="--")
        ax.set(xlabel="turns survived", ylabel="fights", title="Survival")
        ax.legend()
        fig.tight_layout()
        fig.savefig(os.path.join(run, "survival.png"), dpi=110)
        plt.close(fig)


if __name__ == "__main__":
    main()
