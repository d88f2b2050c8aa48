#!/usr/bin/env python3
"""Turns an artwork file of icon outlines into the C++ byte arrays the looks load.

    tools/icons/make_icon_data.py tools/icons/<family>.icons src/resources/LvIconData_<family>.cpp <family>

The artwork file lists icons, each starting with a line

    icon "<name>"

followed by drawing commands, one or more per line, numbers separated by
spaces or commas ('#' starts a comment):

    M x y                       start a sub-path
    L x y                       straight line
    Q cx cy x y                 quadratic curve
    C c1x c1y c2x c2y x y       cubic curve
    Z                           close the sub-path
    A cx cy rx ry from to       elliptical arc from the current point's sub-path,
                                angles in degrees clockwise from twelve o'clock;
                                starts a sub-path when none is open, else joins
                                it with a line; drawn as cubic segments
    R x y w h                   closed rectangle, clockwise
    r x y w h                   closed rectangle, anticlockwise (a cut-out)
    E x y w h                   closed ellipse in that box, clockwise
    e x y w h                   closed ellipse, anticlockwise (a cut-out)

Every icon is stored in the framework's binary path format: 'n' (non-zero
winding), elements 'm' 'l' 'q' 'b' with little-endian 32-bit floats, 'c' for
a close and 'e' as the end marker. The generated file is committed; run this
again after editing the artwork.
"""

import math
import re
import struct
import sys


def arc_points(cx, cy, rx, ry, start_deg, end_deg):
    """Cubic segments (each at most 90 degrees) along an ellipse; angle 0 is up, clockwise."""
    def point(a):
        return (cx + rx * math.sin(a), cy - ry * math.cos(a))

    def deriv(a):
        return (rx * math.cos(a), ry * math.sin(a))

    a0, a1 = math.radians(start_deg), math.radians(end_deg)
    n = max(1, int(math.ceil(abs(a1 - a0) / (math.pi / 2) - 1e-9)))
    step = (a1 - a0) / n
    k = 4.0 / 3.0 * math.tan(step / 4.0)
    segs = []
    for i in range(n):
        s, t = a0 + i * step, a0 + (i + 1) * step
        p0, p3 = point(s), point(t)
        d0, d3 = deriv(s), deriv(t)
        p1 = (p0[0] + k * d0[0], p0[1] + k * d0[1])
        p2 = (p3[0] - k * d3[0], p3[1] - k * d3[1])
        segs.append((p0, p1, p2, p3))
    return segs


class Icon:
    def __init__(self, name):
        self.name = name
        self.data = bytearray(b'n')
        self.open = False

    def elem(self, marker, *values):
        self.data += marker.encode()
        for v in values:
            self.data += struct.pack('<f', float(v))

    def move(self, x, y):
        self.elem('m', x, y)
        self.open = True

    def close(self):
        self.elem('c')
        self.open = False

    def arc(self, cx, cy, rx, ry, a0, a1):
        segs = arc_points(cx, cy, rx, ry, a0, a1)
        first = segs[0][0]
        if self.open:
            self.elem('l', *first)
        else:
            self.move(*first)
        for _, p1, p2, p3 in segs:
            self.elem('b', *p1, *p2, *p3)

    def rect(self, x, y, w, h, clockwise):
        pts = [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
        if not clockwise:
            pts = [pts[0]] + pts[:0:-1]
        self.move(*pts[0])
        for p in pts[1:]:
            self.elem('l', *p)
        self.close()

    def ellipse(self, x, y, w, h, clockwise):
        cx, cy, rx, ry = x + w / 2, y + h / 2, w / 2, h / 2
        self.arc(cx, cy, rx, ry, 0, 360 if clockwise else -360)
        self.close()


ARITY = {'M': 2, 'L': 2, 'Q': 4, 'C': 6, 'Z': 0, 'A': 6, 'R': 4, 'r': 4, 'E': 4, 'e': 4}


def parse(text):
    icons = []
    current = None
    for lineno, raw in enumerate(text.splitlines(), 1):
        line = raw.split('#', 1)[0].strip()
        if not line:
            continue
        m = re.match(r'^icon\s+"([^"]+)"$', line)
        if m:
            current = Icon(m.group(1))
            if any(i.name == current.name for i in icons):
                sys.exit(f'line {lineno}: icon "{current.name}" appears twice')
            icons.append(current)
            continue
        if current is None:
            sys.exit(f'line {lineno}: drawing before the first icon line')
        tokens = re.findall(r'[MLQCZARrEe]|[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?', line.replace(',', ' '))
        i = 0
        while i < len(tokens):
            cmd = tokens[i]
            if cmd not in ARITY:
                sys.exit(f'line {lineno}: expected a command, found "{cmd}"')
            n = ARITY[cmd]
            try:
                args = [float(t) for t in tokens[i + 1:i + 1 + n]]
            except ValueError:
                sys.exit(f'line {lineno}: "{cmd}" needs {n} numbers')
            if len(args) != n:
                sys.exit(f'line {lineno}: "{cmd}" needs {n} numbers')
            i += 1 + n
            if cmd == 'M':
                current.move(*args)
            elif cmd == 'L':
                current.elem('l', *args)
            elif cmd == 'Q':
                current.elem('q', *args)
            elif cmd == 'C':
                current.elem('b', *args)
            elif cmd == 'Z':
                current.close()
            elif cmd == 'A':
                current.arc(*args)
            elif cmd in 'Rr':
                current.rect(*args, clockwise=(cmd == 'R'))
            else:
                current.ellipse(*args, clockwise=(cmd == 'E'))
    for icon in icons:
        icon.data += b'e'
    return icons


def emit(icons, source_name, family):
    ident = lambda name: 'icon_' + re.sub(r'[^0-9A-Za-z]', '_', name)
    out = [f'// Generated by tools/icons/make_icon_data.py from tools/icons/{source_name}: edit that file, not this one.',
           '#include "resources/LvIconData.h"', '',
           # A namespace of the family's own: the library compiles its sources in
           # batches, where the families' arrays must not meet.
           f'namespace {family}Icons', '{']
    for icon in icons:
        out.append(f'    const unsigned char {ident(icon.name)}[] =')
        out.append('    {')
        for k in range(0, len(icon.data), 16):
            out.append('        ' + ', '.join(str(b) for b in icon.data[k:k + 16]) + ',')
        out.append('    };')
        out.append('')
    out.append('    const LvIconData::Entry entries[] =')
    out.append('    {')
    for icon in icons:
        out.append(f'        {{ "{icon.name}", {ident(icon.name)}, sizeof ({ident(icon.name)}) }},')
    out.append('        { nullptr, nullptr, 0 }')
    out.append('    };')
    out.append(f'}} // namespace {family}Icons')
    out.append('')
    out.append(f'const LvIconData::Table LvIconData::{family} {{ {family}Icons::entries, sizeof ({family}Icons::entries) / sizeof ({family}Icons::entries[0]) - 1 }};')
    out.append('')
    return '\n'.join(out)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    source, target, family = sys.argv[1:]
    with open(source, encoding='utf-8') as f:
        icons = parse(f.read())
    with open(target, 'w', encoding='utf-8') as f:
        f.write(emit(icons, source.rsplit('/', 1)[-1], family))


if __name__ == '__main__':
    main()
