#!/usr/bin/env python3
"""Writes the odd inputs that bench/hostile_inputs.sh measures.

  hostile_files.py frames F OUT.plt        valid project, one animation of F empty frames
  hostile_files.py lying F SIZE OUT.plt    claims F frames, SIZE bytes, garbage after the count
  hostile_files.py settings N OUT.ini      Settings.ini with N line entries (5 keys per line)
  hostile_files.py split-settings N OUT.ini  the same, every entry in a repeated section
"""
import struct
import sys

HEAD = bytes.fromhex("0100" * 4 + "0201" "0200" "08" "06000600" "020002000200" "0100")
TAIL = bytes.fromhex(
    "0200" "02640232" "08" "032c01032c01"
    + ("05" + "00000000000000c80440") * 2 + "02190219"
    + ("05" + "00" * 10) * 2 + ("05" + "0000000000000080ff3f") * 2
    + "0808" "04ffffff00020004c0c0c000" "09090908" "035802035802")


def animation_start(frames):
    # one animation: empty name, resolution 25, DelOldGraphs, no steps, F frames
    return bytes.fromhex("0201" "0600" "0219" "09" "0200") + b"\x04" + struct.pack("<i", frames)


def frames_file(frames):
    body = b"\x01\x00" * frames + b"\x01\x00" * frames + b"\x02\x00" * 25 * frames
    return HEAD + animation_start(frames) + body + TAIL


def lying_file(frames, size):
    start = HEAD + animation_start(frames)
    return start + b"\xff" * (size - len(start))


def settings_file(entries, split):
    # split: every entry in a section of its own (a hand-edited file may repeat sections)
    lines = ["[General]", "xScale=40", "", "[Horizontal Lines]"]
    for i in range(entries // 5):
        for key, value in (("At", "1.25"), ("Color", "255"), ("Width", "2"),
                           ("Iterative", "0"), ("PenStyle", "1")):
            if split:
                lines.append("[Horizontal Lines]")
            lines.append(f"{key}{i}={value}")
    return ("\n".join(lines) + "\n").encode()


def main():
    kind = sys.argv[1]
    if kind == "frames":
        data, out = frames_file(int(sys.argv[2])), sys.argv[3]
    elif kind == "lying":
        data, out = lying_file(int(sys.argv[2]), int(sys.argv[3])), sys.argv[4]
    elif kind in ("settings", "split-settings"):
        data, out = settings_file(int(sys.argv[2]), kind == "split-settings"), sys.argv[3]
    else:
        sys.exit(__doc__)
    with open(out, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
