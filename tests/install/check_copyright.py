#!/usr/bin/python3
"""Checks a Debian copyright file in the machine-readable format.

Usage: check_copyright.py COPYRIGHT LICENSE HOMEPAGE

The file must parse as the format, name its version, the upstream and the
home page, put every file under the MIT licence and carry the licence's full
text, the same text as the LICENSE file after its copyright line. Prints one
line per problem; the exit status is the number of problems (at most 1 when
the file cannot be parsed at all).
"""
import re
import sys

from debian.copyright import Copyright, Error as CopyrightError

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"


def words(text):
    # Line breaks, indentation and the " ." empty-line markers are layout.
    return text.split()


def main(copyright_path, licence_path, homepage):
    try:
        with open(copyright_path, encoding="utf-8") as f:
            parsed = Copyright(f, strict=True)
    except OSError as e:
        print(f"{copyright_path}: {e.strerror}")
        return 1
    except (CopyrightError, ValueError) as e:
        print(f"{copyright_path} is not in the machine-readable format: {e}")
        return 1

    problems = []
    header = parsed.header
    if header.format != FORMAT:
        problems.append(f"Format is {header.format!r}")
    if header.upstream_name != "Gyrandel":
        problems.append(f"Upstream-Name is {header.upstream_name!r}")
    if header.source != homepage:
        problems.append(f"Source is {header.source!r}, not the home page {homepage}")

    everything = parsed.find_files_paragraph("usr/share/anything")
    if everything is None or "*" not in everything.files:
        problems.append("no Files: * paragraph")
    elif everything.license.synopsis != "MIT":
        problems.append(f"Files: * is under {everything.license.synopsis!r}, not MIT")
    elif not everything.copyright:
        problems.append("Files: * names no copyright holder")

    texts = [p.license.text for p in parsed.all_license_paragraphs()
             if p.license.synopsis == "MIT"]
    if everything is not None and everything.license.text:
        texts.append(everything.license.text)
    with open(licence_path, encoding="utf-8") as f:
        licence = f.read()
    match = re.search(r"^Copyright \(c\) .*$", licence, re.MULTILINE)
    expected = words(licence[match.end():]) if match else None
    if expected is None:
        problems.append(f"{licence_path} has no copyright line")
    elif not any(words(t) == expected for t in texts):
        problems.append("no MIT licence text matching LICENSE")

    for p in problems:
        print(f"{copyright_path}: {p}")
    return len(problems)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
