#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""lupdate, run over the sources into copies of the translations, finds no
string without a translation and none that the sources no longer hold, and
leaves each file as it is checked in (as `make translations` writes it)."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def main():
    lupdate, sources, *ts_files = sys.argv[1:]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for ts in map(pathlib.Path, ts_files):
            copy = pathlib.Path(folder) / ts.name
            shutil.copyfile(ts, copy)
            run = subprocess.run([lupdate, '-locations', 'none', sources, '-ts', str(copy)],
                                 capture_output=True, text=True, check=False)
            if run.returncode != 0:
                failures.append(f'{ts.name}: lupdate failed: {run.stderr.strip()}')
                continue
            for context in ET.parse(copy).getroot().iter('context'):
                name = context.findtext('name')
                for message in context.iter('message'):
                    translation = message.find('translation')
                    kind = translation.get('type')
                    source = message.findtext('source')
                    if kind in ('unfinished', 'vanished', 'obsolete'):
                        failures.append(f'{ts.name}: {kind} in {name}: {source!r}')
                    elif not (translation.text or '').strip():
                        failures.append(f'{ts.name}: empty translation in {name}: {source!r}')
            if copy.read_bytes() != ts.read_bytes():
                failures.append(f'{ts.name}: differs from what lupdate writes; run make translations')
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
