#!/usr/bin/env python3
"""Turns the benchmark program's JSON into the README's table of figures.

    build/karvento_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
        --benchmark_out=bench.json --benchmark_out_format=json
    scripts/bench_table.py bench.json README.md

Every benchmark of the run is listed, the slowest first, with the median of its repetitions: the
program's time, the bare SQLite time and their ratio (counters `bare_ms` and `ratio`, where the
benchmark has them), the program's time over the same work held in memory (`memory_ratio`) where it
prints one, the PDF writing speed where it prints one, and how far its repetitions spread
(the coefficient of variation of the program's time). Under the table goes what the run was: its
repetitions, the machine's load and the spread over all benchmarks. The table replaces what stands
between the lines `<!-- bench-table -->` and `<!-- /bench-table -->` of the README; the description of
each benchmark already in the table is kept, a new one gets an empty description to fill in. Without a
README argument the table is printed.
"""

import json
import re
import statistics
import sys

BEGIN = "<!-- bench-table -->"
END = "<!-- /bench-table -->"
SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def base_name(run_name):
    """The benchmark as the README names it: without Google Benchmark's /iterations:N and /manual_time."""
    parts = [p for p in run_name.split("/") if not re.match(r"(iterations|repeats|min_time):|manual_time$|real_time$", p)]
    return "/".join(parts)


def duration(seconds):
    if seconds >= 1:
        return f"{seconds:.2f} s"
    ms = seconds * 1000
    if ms >= 100:
        return f"{ms:.0f} ms"
    if ms >= 10:
        return f"{ms:.1f} ms"
    if ms >= 1:
        return f"{ms:.2f} ms"
    return f"{ms:.3f} ms"


def read_runs(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    runs = {}
    for b in data.get("benchmarks", []):
        name = base_name(b.get("run_name", b["name"]))
        entry = runs.setdefault(name, {"times": [], "aggregates": {}, "error": None})
        if b.get("error_occurred"):
            entry["error"] = b.get("error_message", "error")
            continue
        seconds = b["real_time"] * SECONDS[b.get("time_unit", "ns")]
        if b.get("run_type") == "aggregate":
            entry["aggregates"][b["aggregate_name"]] = dict(b, seconds=seconds)
        else:
            entry["times"].append(dict(b, seconds=seconds))
    return data.get("context", {}), runs


def figures(entry):
    """The median run's figures and the spread of the repetitions (None when there was one run)."""
    agg = entry["aggregates"]
    if "median" in agg:
        median = agg["median"]
        spread = None
        if "cv" in agg:
            spread = agg["cv"]["real_time"] if agg["cv"].get("aggregate_unit") == "percentage" else None
        if spread is None and "stddev" in agg and "mean" in agg and agg["mean"]["seconds"] > 0:
            spread = agg["stddev"]["seconds"] / agg["mean"]["seconds"]
        return median, spread
    times = entry["times"]
    if not times:
        return None, None
    ordered = sorted(times, key=lambda t: t["seconds"])
    median = ordered[len(ordered) // 2]
    spread = statistics.pstdev([t["seconds"] for t in times]) / statistics.mean([t["seconds"] for t in times]) if len(times) > 1 else None
    return median, spread


def known_descriptions(readme):
    described = {}
    for line in readme.splitlines():
        m = re.match(r"\|\s*`([^`]+)`\s*\|([^|]*)\|", line)
        if m:
            described[m.group(1)] = m.group(2).strip()
    return described


def table(context, runs, described):
    rows = []
    spreads = []
    for name, entry in runs.items():
        median, spread = figures(entry)
        if median is None:
            rows.append((float("inf"), f"| `{name}` | {described.get(name, '')} | failed: {entry['error']} | | | | | |"))
            continue
        # A benchmark that times both sides itself (no manual time) prints the program's own as `ours_s`.
        program = median["ours_s"] if median.get("ours_s") else median["seconds"]
        bare = median.get("bare_ms") or (median["bare_s"] * 1000 if median.get("bare_s") else None)
        ratio = median.get("ratio")
        memory = median.get("memory_ratio")
        pdf = median.get("pdf_pages_per_s")
        if spread is not None:
            spreads.append((spread, name))
        rows.append((program, "| `{}` | {} | {} | {} | {} | {} | {} | {} |".format(
            name, described.get(name, ""), duration(program),
            duration(bare / 1000) if bare else "",
            f"{ratio:.3g}" if ratio else "",
            f"{memory:.3g}" if memory else "",
            f"{pdf:,.0f}" if pdf else "",
            f"±{spread * 100:.0f}%" if spread is not None else "one run")))
    rows.sort(key=lambda r: -r[0])
    lines = ["| Benchmark | What is timed | Program | Bare SQLite | Ratio | Memory ratio | PDF pages/s | Spread |",
             "|---|---|---|---|---|---|---|---|"]
    lines += [r[1] for r in rows]
    reps = max((max(len(e["times"]), e["aggregates"].get("median", {}).get("repetitions", 0))
                for e in runs.values()), default=0)
    load = context.get("load_avg") or []
    note = [f"Medians of {reps} repetitions" if reps > 1 else "One run of each"]
    note[0] += f" on {context.get('num_cpus', '?')} cores at {context.get('mhz_per_cpu', '?')} MHz"
    if load:
        note.append("load average " + ", ".join(f"{x:.1f}" for x in load[:3]) + " when the run began")
    if spreads:
        spreads.sort()
        worst = spreads[-1]
        note.append(f"the repetitions spread by {statistics.median(s for s, _ in spreads) * 100:.0f}% in the middle "
                    f"benchmark and by {worst[0] * 100:.0f}% at most (`{worst[1]}`)")
    lines += ["", "; ".join(note) + "."]
    return "\n".join(lines)


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    context, runs = read_runs(argv[1])
    if len(argv) == 2:
        print(table(context, runs, {}))
        return 0
    with open(argv[2], encoding="utf-8") as f:
        readme = f.read()
    if BEGIN not in readme or END not in readme:
        print(f"{argv[2]} has no {BEGIN} ... {END} lines", file=sys.stderr)
        return 1
    head, rest = readme.split(BEGIN, 1)
    old, tail = rest.split(END, 1)
    new = table(context, runs, known_descriptions(old))
    with open(argv[2], "w", encoding="utf-8") as f:
        f.write(head + BEGIN + "\n" + new + "\n" + END + tail)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
