#!/usr/bin/env python3
"""Writes a synthetic loop statistics file, the same bytes for the same arguments.

Each line: day (MJD), seconds of day, time offset [s], frequency offset [ppm],
RMS jitter [s], wander [ppm], poll exponent. The offset and frequency follow a
slow random walk; now and then records are missing (gaps) or the poll interval
changes, as in files written by a real time service.

    gen_loopstats.py --lines 1000000 --out loopstats.1m
"""
import argparse
import sys

START_MJD = 60310  # 2024-01-01


class Lcg:
    """Small deterministic generator (64-bit LCG); independent of Python's random."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFFFFFFFFFF

    def next(self):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) & 0xFFFFFFFFFFFFFFFF
        return self.state >> 11

    def uniform(self):  # [0, 1)
        return self.next() / float(1 << 53)


def generate(lines, seed, out):
    rng = Lcg(seed)
    t = 0  # seconds since the start day, 00:00:00
    frac = 0.0
    offset = 0.0000123
    freq = -12.345
    poll = 6
    buf = []
    for _ in range(lines):
        day = START_MJD + t // 86400
        sec = t % 86400
        frac = (frac + 0.137) % 1.0
        offset = offset * 0.98 + (rng.uniform() - 0.5) * 0.00002
        freq += (rng.uniform() - 0.5) * 0.002
        jitter = 0.000001 + rng.uniform() * 0.00001
        wander = 0.0005 + rng.uniform() * 0.002
        buf.append("%d %d.%03d %.9f %.3f %.9f %.6f %d\n"
                   % (day, sec, int(frac * 1000), offset, freq, jitter, wander, poll))
        if len(buf) >= 10000:
            out.write("".join(buf))
            buf.clear()
        r = rng.uniform()
        if r < 0.002:
            t += (1 << poll) * (2 + int(rng.uniform() * 20))  # missing records
        elif r < 0.0025:
            poll = 4 + int(rng.uniform() * 7)  # 16 s .. 1024 s
            t += 1 << poll
        else:
            t += 1 << poll
    out.write("".join(buf))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--lines", type=int, required=True)
    parser.add_argument("--seed", type=int, default=20240101)
    parser.add_argument("--out", required=True, help="output file, '-' for standard output")
    args = parser.parse_args()
    if args.out == "-":
        generate(args.lines, args.seed, sys.stdout)
    else:
        with open(args.out, "w", newline="\n") as out:
            generate(args.lines, args.seed, out)


if __name__ == "__main__":
    main()
