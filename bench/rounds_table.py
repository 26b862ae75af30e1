#!/usr/bin/env python3
"""Prints the interleaved benchmarks of a --benchmark_out JSON file as a table: each
contender's minimum and median wall time and median CPU time (ms), the page's ratio to the better baseline
(median of the rounds' ratios, and minimum over minimum; the CPU times' ratio and the idle steps where
reported; the pages each form read and its peak memory where reported) and the load average."""
import json
import sys

for path in sys.argv[1:]:
    for b in json.load(open(path))["benchmarks"]:
        if "ratio_med" not in b:
            continue
        names = sorted({k[:-4] for k in b if k.endswith("_med") and k != "ratio_med"},
                       key=lambda n: (n != "page", n))
        fmt = "%s %.2f/%.2f cpu %.2f" if b["bare_med" if "bare_med" in b else names[0] + "_med"] < 20 else "%s %.0f/%.0f cpu %.0f"
        forms = "  ".join(fmt % (n, b[n + "_min"], b[n + "_med"], b[n + "_cpu"]) for n in names)
        extra = ""
        if "ratio_cpu" in b:
            extra += "  cpu ratio %.2f" % b["ratio_cpu"]
        for n in names:
            if n + "_peak_mib" in b:
                extra += "  %s peak %.1f MiB (rise %.1f)" % (n, b[n + "_peak_mib"], b[n + "_rise_mib"])
            if n + "_pages" in b:
                extra += "  %s pages %.0f" % (n, b[n + "_pages"])
        if "idle_ms" in b:
            extra += "  idle step med %.1f max %.1f cpu %.1f" % (b["idle_ms"], b["idle_max"], b.get("idle_cpu", 0))
        print("%-48s %s  ratio med %.2f min %.2f%s  load %.1f" %
              (b["name"].split("/iterations")[0], forms, b["ratio_med"], b["ratio_min"], extra, b["load"]))
