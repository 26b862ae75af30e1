#!/usr/bin/env python3
"""Prints the interleaved benchmarks of a --benchmark_out JSON file as a table: each
contender's minimum and median wall time and median CPU time (ms), the page's ratio to the better baseline
(median of the rounds' ratios, and minimum over minimum) and the load average."""
import json
import sys

for path in sys.argv[1:]:
    for b in json.load(open(path))["benchmarks"]:
        if "ratio_med" not in b:
            continue
        names = sorted({k[:-4] for k in b if k.endswith("_med") and k != "ratio_med"},
                       key=lambda n: (n != "page", n))
        forms = "  ".join("%s %.0f/%.0f cpu %.0f" % (n, b[n + "_min"], b[n + "_med"], b[n + "_cpu"]) for n in names)
        print("%-48s %s  ratio med %.2f min %.2f  load %.1f" %
              (b["name"].split("/iterations")[0], forms, b["ratio_med"], b["ratio_min"], b["load"]))
