#!/usr/bin/python3
"""Plots a volleyra-sim run: plot.py RUN_DIR writes PNGs next to its runs.csv and summary.csv,
one small panel per player, with the goals of RUN_DIR/goals.json drawn where they apply.

win_rate.png      win rate per level with its 95 % interval; goal bands shaded
turns.png         median turns per level, won and lost fights apart (10th-90th percentile of
                  the won ones shaded); goal bands of the won fights' median shaded
loss_turns.png    the turn on which story fights were lost; the early-loss line and share
survival.png      turns survived in Survival; the goal's band shaded and the share inside it
A plot whose fights the run did not play is not drawn.
"""
import csv
import json
import os
import statistics
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

GOAL = "#2a9d8f"


def read(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def goals_of(run):
    path = os.path.join(run, "goals.json")
    if not os.path.exists(path):
        return {}, []
    with open(path) as f:
        doc = json.load(f)
    names = {(p["Bot"], float(p["AimError"])): p["Name"] for p in doc["Players"]}
    return names, doc["Goals"]


class Plots:
    def __init__(self, run):
        self.run = run
        self.names, self.goals = goals_of(run)

    def player(self, row):
        key = (row["bot"], float(row["aim_error"]))
        label = f"{row['bot']} σ={row['aim_error']}°"
        return f"{self.names[key]} ({label})" if key in self.names else label

    def goals_for(self, label, kind):
        name = label.split(" (")[0]
        return [g for g in self.goals if g["Player"] == name and kind in g]

    def by_player(self, rows):
        groups = {}
        for r in rows:
            groups.setdefault(self.player(r), []).append(r)
        return dict(sorted(groups.items()))

    def draw(self, filename, groups, title, xlabel, ylabel, panel):
        """One figure, a panel per player: the loop every plot shares."""
        if not groups:
            return
        fig, axes = plt.subplots(len(groups), 1, figsize=(8, 2.6 * len(groups) + 0.6), squeeze=False, sharex=True)
        for ax, (label, rows) in zip(axes[:, 0], groups.items()):
            panel(ax, label, rows)
            ax.set_title(label, fontsize=10, loc="left")
            ax.set_ylabel(ylabel)
            ax.grid(alpha=0.25)
            if ax.get_legend_handles_labels()[0]:
                ax.legend(fontsize=8, loc="best")
        axes[-1, 0].set_xlabel(xlabel)
        fig.suptitle(title)
        fig.tight_layout()
        fig.savefig(os.path.join(self.run, filename), dpi=100)
        plt.close(fig)

    def bands(self, ax, label, kind):
        for g in self.goals_for(label, kind):
            lo, hi = g[kind]
            a, b = g["Levels"]
            ax.fill_between([a - 0.4, b + 0.4], lo, hi, color=GOAL, alpha=0.18, lw=0,
                            label="goal" if not ax.get_legend_handles_labels()[1].count("goal") else None)


def levels(rows):
    rows = sorted(rows, key=lambda r: int(r["level"]))
    return rows, [int(r["level"]) for r in rows]


def median_or_none(values):
    return statistics.median(values) if values else None


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: plot.py RUN_DIR")
    run = sys.argv[1]
    p = Plots(run)
    summary = read(os.path.join(run, "summary.csv"))
    runs = read(os.path.join(run, "runs.csv"))
    story_summary = [r for r in summary if r["level"] != "survival"]
    story_runs = [r for r in runs if r["level"] != "survival"]

    def win_panel(ax, label, rows):
        rows, x = levels(rows)
        p.bands(ax, label, "WinRate")
        ax.plot(x, [float(r["win_rate"]) for r in rows], marker="o", ms=3, color="#264653", label="win rate")
        ax.fill_between(x, [float(r["win_lo"]) for r in rows], [float(r["win_hi"]) for r in rows],
                        color="#264653", alpha=0.15)
        ax.set_ylim(-0.02, 1.02)

    p.draw("win_rate.png", p.by_player(story_summary), "Win rate per level", "level", "win rate", win_panel)

    def turns_panel(ax, label, rows):
        p.bands(ax, label, "TurnsMedian")
        by_level = {}
        for r in rows:
            by_level.setdefault(int(r["level"]), []).append(r)
        x = sorted(by_level)
        for outcome, colour, style in (("won", "#264653", "-"), ("lost", "#e76f51", "--")):
            turns = [[int(r["turns"]) for r in by_level[lv] if r["outcome"] == outcome] for lv in x]
            pts = [(lv, median_or_none(t)) for lv, t in zip(x, turns) if t]
            if pts:
                ax.plot([a for a, _ in pts], [b for _, b in pts], style, marker="o", ms=3, color=colour,
                        label=f"{outcome} (median)")
            if outcome == "won" and pts:
                q = [(lv, statistics.quantiles(t, n=10)) for lv, t in zip(x, turns) if len(t) >= 2]
                ax.fill_between([a for a, _ in q], [b[0] for _, b in q], [b[-1] for _, b in q], color=colour,
                                alpha=0.12)

    p.draw("turns.png", p.by_player(story_runs), "Turns per fight", "level", "turns", turns_panel)

    def loss_panel(ax, label, rows):
        turns = [int(r["turns"]) for r in rows if r["outcome"] == "lost"]
        if turns:
            ax.hist(turns, bins=range(0, max(turns) + 2), color="#e76f51")
        for g in p.goals_for(label, "EarlyLosses"):
            by = g["EarlyLosses"]["ByTurn"]
            a, b = g["Levels"]
            inside = [int(r["turns"]) for r in rows if r["outcome"] == "lost" and a <= int(r["level"]) <= b]
            share = sum(t <= by for t in inside) / len(inside) if inside else 0
            ax.axvline(by + 0.5, color=GOAL, lw=1.2,
                       label=f"by turn {by}, levels {a}-{b}: {share:.0%} (goal ≤ {g['EarlyLosses']['AtMost']:.0%})")

    p.draw("loss_turns.png", p.by_player(story_runs), "When story fights are lost", "turn of the loss", "fights",
           loss_panel)

    def survival_panel(ax, label, rows):
        turns = [int(r["turns"]) for r in rows]
        for g in p.goals_for(label, "Survival"):
            lo, hi = g["Survival"]["Turns"]
            share = sum(r["outcome"] == "lost" and lo <= int(r["turns"]) <= hi for r in rows) / len(rows)
            ax.axvspan(lo, hi, color=GOAL, alpha=0.18,
                       label=f"{lo}-{hi} turns: {share:.0%} of runs (goal ≥ {g['Survival']['AtLeast']:.0%})")
        ended = [int(r["turns"]) for r in rows if r["outcome"] == "lost"]
        going = [int(r["turns"]) for r in rows if r["outcome"] != "lost"]
        ax.hist([ended, going], bins=25, range=(0, max(turns) + 1), stacked=True, color=["#264653", "#e9c46a"],
                label=["ended", "still going at the cap"])

    p.draw("survival.png", p.by_player([r for r in runs if r["level"] == "survival"]), "Survival",
           "turns survived", "runs", survival_panel)


if __name__ == "__main__":
    main()
