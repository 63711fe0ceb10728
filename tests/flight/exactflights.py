#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Figures of whole flights for the exact-flight table of trajectory_test.cpp.

Written apart from the C++ integrator, from the model's definition alone: Python floats
are IEEE doubles, every operation below is one rounding, in the model's order, and the
launch speed is narrowed to single precision as the parameter set stores it (struct 'f'
rounds to nearest, even on ties). Python's math module calls the same C library sine,
cosine and square root as the program.

Run: python3 tests/flight/exactflights.py
It prints one table row per parameter set; each figure is the shortest text that reads
back to the same double, so the C++ compiler turns it into exactly that double.
"""
import math
import struct


def single(x):
    """x narrowed to single precision and widened back."""
    return struct.unpack("<f", struct.pack("<f", x))[0]


def fly(CW=3.05, RHO=1.2, R=0.00325, M=0.0185, V0=65.0, G=9.80665, dt=0.0001,
        Winkel=6.5, Distance=90):
    v0 = single(V0)
    angle = Winkel * 3.141592653589793 / 180.0
    vx = v0 * math.cos(angle)
    vy = v0 * math.sin(angle)
    k = ((((CW * 0.5) * RHO) * 3.14) * R) * R / M

    t = x = y = 0.0
    path = 0.0
    speed_sum = 0.0
    min_speed = 1000.0
    apex_h = apex_x = final_h = final_x = 0.0
    height_at_target = None
    count = 0
    while True:
        count += 1
        first = count == 1
        v = math.sqrt(vx * vx + vy * vy)
        speed_sum += v
        if not first:
            if v < min_speed:
                min_speed = v
            final_h, final_x = y, x
            if apex_h < y:
                apex_h, apex_x = y, x
            height_at_target = y
        ax = ((-k * v) * v) * abs(vx / v)
        vx_new = vx + ax * dt
        ay = -G - ((k * v) * v) * abs(vy / v)
        vy_new = vy + ay * dt
        dx = vx_new * dt
        dy = vy_new * dt
        path += math.sqrt(abs(dx) * abs(dx) + abs(dy) * abs(dy))
        if not x < float(Distance):
            break
        t, vx, vy, x, y = t + dt, vx_new, vy_new, x + dx, y + dy
    return {
        "pointCount": count,
        "meanSpeed": speed_sum / count,
        "minSpeed": min_speed,
        "apexHeight": apex_h,
        "apexX": apex_x,
        "finalHeight": final_h,
        "finalX": final_x,
        "heightAtTarget": height_at_target,
        "flightPathLength": path,
        "lastT": t,
    }


SETS = [
    ("default set", {}),
    ("CW 4", {"CW": 4.0}),
    ("steep, 30 degrees to 150 m, V0 61.7", {"Winkel": 30.0, "Distance": 150, "V0": 61.7}),
    ("dt 0.00037, light arrow", {"dt": 0.00037, "M": 0.0121, "R": 0.0029, "Winkel": 9.25}),
]

if __name__ == "__main__":
    for name, changes in SETS:
        f = fly(**changes)
        print(f"// {name}: {changes}")
        print("{" + ", ".join(repr(f[key]) for key in (
            "pointCount", "meanSpeed", "minSpeed", "apexHeight", "apexX", "finalHeight",
            "finalX", "heightAtTarget", "flightPathLength", "lastT")) + "},")
