#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Loads pages that qvl export --to html writes in headless Chromium and checks
# the DOM it renders: every item's title, the outline's nesting and every text,
# the word wrap and tab size that apply to each text, the links of the texts,
# and that the page loads nothing from outside itself; for the bundled sample,
# a hostile document, a document of links and a UTF-8 document of CJK, emoji
# and other characters beyond CP1252.
# Usage: html_in_chromium.py QVL SAMPLE.qvl
# Exits 77 (skipped) only when no chromium is installed; a browser that cannot
# start or render fails the test, with its stderr shown.

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from html.parser import HTMLParser

SKIP = 77
VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr"}

# A hostile document, built from Markdown by qvl itself.
HOSTILE_SOURCE = """# <script>alert("topic")</script> & <b>bold</b>

</pre><script>alert(1)</script>
&amp; &#x41; &lt; ]]> <![CDATA[ x ]]> <!-- comment -->

## "Double" and 'single' quotes </title>
<!-- qvl: level=2 tabSpaces=3 wordWrap=0 -->

<style>body { display: none }</style>
\tone\ttab

# ]]> --> <!--
<!-- qvl: title="" -->

<img src=x onerror=alert(2)>
<link rel="stylesheet" href="https://evil.example/x.css">
body { background: url(http://evil.example/u) } @import "https://evil.example/i.css";
""" + "long " * 80 + "\n" + "x" * 400 + "\n"

# Markdown files with characters beyond CP1252, imported as one document.
UNICODE_CORPUS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "unicode-corpus")

# The same long line in a note without word wrap.
HOSTILE_SOURCE = HOSTILE_SOURCE.replace("\tone\ttab\n", "\tone\ttab\n" + "y" * 400 + "\n")

# References between items and addresses in a text, made links by the page.
LINKED_SOURCE = """# Start
See [[Rules]], [[Later]] and [[Nowhere]].
Web: https://example.org/a?b=1&c=2. Mail: mailto:me@example.org or www.example.com

# Later
first later

## Rules
the rules

# Later
second later
"""
# What the first item's text links to in the page: (text, href); and the
# reference to no item, which stays text.
LINKED_ANCHORS = [
    ("[[Rules]]", "#item-3"),
    ("[[Later]]", "#item-2"),
    ("https://example.org/a?b=1&c=2", "https://example.org/a?b=1&c=2"),
    ("mailto:me@example.org", "mailto:me@example.org"),
    ("www.example.com", "https://www.example.com"),
]
LINKED_MISSING = ["[[Nowhere]]"]
ADDRESS = re.compile(r"^(https?://|mailto:)")

# Appended to a copy of each page before it is loaded: records on every
# preformatted text the white-space and tab-size that Chromium computed,
# whether a line runs past the text's box, and how many spaces wide a tab at
# the start of a line is; and on the body the addresses the page fetched.
# It removes itself, so the DOM holds no script of its own.
INSTRUMENT = """<script>
document.currentScript.remove();
window.addEventListener("load", () => {
  for (const pre of document.querySelectorAll("pre")) {
    const style = getComputedStyle(pre);
    pre.setAttribute("data-white-space", style.whiteSpace);
    pre.setAttribute("data-tab-size", style.tabSize);
    pre.setAttribute("data-overflows", String(pre.scrollWidth > pre.clientWidth));
    const text = pre.firstChild;
    const found = text && text.nodeType === Node.TEXT_NODE ? text.data.search(/(^|\\n)\\t/) : -1;
    if (found >= 0) {
      const tab = text.data[found] === "\\t" ? found : found + 1;
      const range = document.createRange();
      range.setStart(text, tab);
      range.setEnd(text, tab + 1);
      const spaces = document.createElement("span");
      spaces.textContent = " ".repeat(10);
      pre.appendChild(spaces);
      const space = spaces.getBoundingClientRect().width / 10;
      spaces.remove();
      pre.setAttribute("data-tab-columns", String(range.getBoundingClientRect().width / space));
    }
  }
  document.body.setAttribute("data-fetched", performance.getEntriesByType("resource").map(e => e.name).join(" "));
});
</script>
"""


class Node:
    def __init__(self, tag, attrs):
        self.tag = tag
        self.attrs = dict(attrs)
        self.parts = []  # text and child nodes, in order

    def children(self, tag=None):
        return [p for p in self.parts if isinstance(p, Node) and (tag is None or p.tag == tag)]

    def find_all(self, tag):
        found = []
        for child in self.children():
            if child.tag == tag:
                found.append(child)
            found.extend(child.find_all(tag))
        return found

    def text(self):
        return "".join(p if isinstance(p, str) else p.text() for p in self.parts)


class TreeBuilder(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.root = Node("#document", [])
        self.stack = [self.root]

    def handle_starttag(self, tag, attrs):
        node = Node(tag, attrs)
        self.stack[-1].parts.append(node)
        if tag not in VOID:
            self.stack.append(node)

    def handle_startendtag(self, tag, attrs):
        self.stack[-1].parts.append(Node(tag, attrs))

    def handle_endtag(self, tag):
        for i in range(len(self.stack) - 1, 0, -1):
            if self.stack[i].tag == tag:
                del self.stack[i:]
                return

    def handle_data(self, data):
        self.stack[-1].parts.append(data)


class MarkupCollector(HTMLParser):
    """The page's own markup without the document's text: every tag with its
    attributes, and the text of style elements."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tags = []  # (tag, {attribute: value})
        self.style = ""
        self.in_style = False

    def handle_starttag(self, tag, attrs):
        self.tags.append((tag, dict(attrs)))
        self.in_style = tag == "style"

    def handle_startendtag(self, tag, attrs):
        self.tags.append((tag, dict(attrs)))

    def handle_endtag(self, tag):
        self.in_style = False

    def handle_data(self, data):
        if self.in_style:
            self.style += data


def check_self_contained(checker, html):
    """The page as written asks for nothing outside itself."""
    collector = MarkupCollector()
    collector.feed(html)
    collector.close()
    checker.true("no <link in the page", "<link" not in html)
    loading = {"link", "script", "img", "iframe", "frame", "object", "embed", "video", "audio", "source", "base",
               "picture", "track", "input"}
    for tag, attrs in collector.tags:
        checker.true("no <%s> element" % tag, tag not in loading)
        for name, value in attrs.items():
            value = value or ""
            checker.true("no %s= attribute on <%s>" % (name, tag), name not in ("src", "srcset", "background", "poster"))
            # A link the reader follows loads nothing: an address of a text,
            # sent without the page as referrer.
            if name == "href" and tag == "a" and ADDRESS.match(value) and attrs.get("rel") == "noreferrer":
                continue
            if name == "href":
                checker.true("<%s href=%r> points into the page" % (tag, value), value.startswith("#"))
            for bad in ("url(", "@import", "http:", "https:", "//"):
                checker.true("no %s in <%s %s=%r>" % (bad, tag, name, value), bad not in value)
    for bad in ("url(", "@import", "http:", "https:", "//"):
        checker.true("no %s in the style" % bad, bad not in collector.style)


def check_effects(checker, root, document):
    """What Chromium computed and laid out for each text, and what it fetched."""
    bodies = root.find_all("body")
    checker.true("one body", len(bodies) == 1)
    if bodies:
        checker.equal("addresses the page fetched", bodies[0].attrs.get("data-fetched"), "")
    sections = {s.attrs.get("id"): s for s in root.find_all("section")}
    for index, item in enumerate(document["items"]):
        anchor = "item-%d" % (index + 1)
        pres = sections[anchor].children("pre") if anchor in sections else []
        if len(pres) != 1:
            continue  # check_page reports it
        pre = pres[0].attrs
        wraps = item["wordWrap"] == 1
        tab_size = item["tabSpaces"] if item["tabSpaces"] >= 1 else 8
        checker.equal("%s computed white-space" % anchor, pre.get("data-white-space"), "pre-wrap" if wraps else "pre")
        checker.equal("%s computed tab-size" % anchor, pre.get("data-tab-size"), str(tab_size))
        lines = item["text"].replace("\r\n", "\n").replace("\r", "\n").split("\n")
        if any(len(line) >= 300 for line in lines):
            checker.equal("%s long line runs past the box" % anchor, pre.get("data-overflows"), "false" if wraps else "true")
        if any(line.startswith("\t") for line in lines):
            columns = float(pre.get("data-tab-columns") or "nan")
            checker.true("%s: a leading tab is %s spaces wide, not %d" % (anchor, pre.get("data-tab-columns"), tab_size),
                         abs(columns - tab_size) < 0.05)


def check_links(checker, root):
    """The first item's links as Chromium rendered them, the text unchanged."""
    sections = {s.attrs.get("id"): s for s in root.find_all("section")}
    pres = sections["item-1"].children("pre") if "item-1" in sections else []
    if len(pres) != 1:
        checker.true("item-1 has its text", False)
        return
    anchors = [(a.text(), a.attrs.get("href")) for a in pres[0].find_all("a")]
    checker.equal("links of item-1", anchors, LINKED_ANCHORS)
    missing = [span.text() for span in pres[0].find_all("span") if span.attrs.get("class") == "missing"]
    checker.equal("references to no item", missing, LINKED_MISSING)
    for target in set(href for _, href in anchors if href.startswith("#")):
        checker.true("%s leads to a section" % target, target[1:] in sections)


def instrumented(html):
    end = html.rindex("</body>")
    return html[:end] + INSTRUMENT + html[end:]


def parse(html):
    builder = TreeBuilder()
    builder.feed(html)
    builder.close()
    return builder.root


def stderr_tail(err, limit=4000):
    """The browser's stderr for a failure message, its end when it is long."""
    if len(err) <= limit:
        return err
    return "[...]" + err[-limit:]


def run(arguments, **kwargs):
    return subprocess.run(arguments, capture_output=True, timeout=180, **kwargs)


def build_linked(qvl, folder):
    """LINKED_SOURCE built into folder/linked.qvl; its path, or None (said why)."""
    linked_md = os.path.join(folder, "linked.md")
    linked = os.path.join(folder, "linked.qvl")
    with open(linked_md, "w", encoding="utf-8") as f:
        f.write(LINKED_SOURCE)
    built = run([qvl, "build", linked_md, "-o", linked, "--help-title", "Linked", "--codepage", "CP1252"])
    if built.returncode != 0:
        print("qvl build failed: " + built.stderr.decode(), file=sys.stderr)
        return None
    return linked


def dump_dom(chromium, url, profile):
    # No host name resolves, so that a page that asked for a web address
    # would fetch nothing from the network.
    result = run([chromium, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                  "--host-resolver-rules=MAP * ~NOTFOUND", "--user-data-dir=" + profile, "--dump-dom", url])
    return result.returncode, result.stdout.decode("utf-8", "replace"), result.stderr.decode("utf-8", "replace")


class Checker:
    def __init__(self, name):
        self.name = name
        self.failures = []

    def equal(self, what, actual, expected):
        if actual != expected:
            self.failures.append("%s: %s: got %r, expected %r" % (self.name, what, actual, expected))

    def true(self, what, condition):
        if not condition:
            self.failures.append("%s: %s" % (self.name, what))


def shown_title(title):
    return title.replace("\r\n", " ").replace("\r", " ").replace("\n", " ") or "(untitled)"


def check_page(checker, dom, document):
    help_title = document["helpTitle"]
    items = document["items"]
    root = parse(dom)
    checker.equal("scripts in the page", len(root.find_all("script")), 0)
    checker.equal("images in the page", len(root.find_all("img")), 0)
    checker.equal("style elements", len(root.find_all("style")), 1)
    titles = root.find_all("title")
    checker.true("a page title", len(titles) == 1)
    if titles:
        checker.equal("page title", titles[0].text(), help_title)
    h1 = root.find_all("h1")
    checker.true("one h1", len(h1) == 1)
    if h1:
        checker.equal("h1", h1[0].text(), help_title)

    # The outline as the navigation list shows it: topics with their notes.
    expected_outline = []
    for index, item in enumerate(items):
        entry = (shown_title(item["title"]), "#item-%d" % (index + 1))
        if item["level"] == 0 or not expected_outline or expected_outline[-1][2] is None:
            expected_outline.append((entry[0], entry[1], [] if item["level"] == 0 else None))
        else:
            expected_outline[-1][2].append(entry)
    navs = root.find_all("nav")
    checker.true("one nav", len(navs) == 1)
    if not navs:
        return
    lists = navs[0].children("ul")
    checker.true("the nav holds one list", len(lists) == 1)
    actual_outline = []
    for li in lists[0].children("li") if lists else []:
        links = li.children("a")
        checker.true("a link in every entry", len(links) == 1)
        if not links:
            continue
        notes = None
        sublists = li.children("ul")
        if sublists:
            notes = [(n.children("a")[0].text(), n.children("a")[0].attrs.get("href"))
                     for n in sublists[0].children("li")]
        elif li.attrs.get("class") == "topic":
            notes = []
        actual_outline.append((links[0].text(), links[0].attrs.get("href"), notes))
    checker.equal("outline", actual_outline, expected_outline)

    # Every item as a section: its title as a heading, its text as typed, a
    # note inside the section of its topic.
    sections = {s.attrs.get("id"): s for s in root.find_all("section")}
    checker.equal("sections", len(sections), len(items))
    current_topic = None
    for index, item in enumerate(items):
        anchor = "item-%d" % (index + 1)
        section = sections.get(anchor)
        checker.true("section %s exists" % anchor, section is not None)
        if section is None:
            continue
        heading = "h2" if item["level"] == 0 else "h3"
        headings = section.children(heading)
        checker.true("%s has its %s" % (anchor, heading), len(headings) == 1)
        if headings:
            checker.equal("%s title" % anchor, headings[0].text(), shown_title(item["title"]))
        pres = section.children("pre")
        checker.true("%s has its text" % anchor, len(pres) == 1)
        if pres:
            text = pres[0].text()
            if text.startswith("\n"):
                text = text[1:]  # the serialiser's line break after <pre>
            checker.equal("%s text" % anchor, text, item["text"].replace("\r\n", "\n"))
            tab_size = item["tabSpaces"] if item["tabSpaces"] >= 1 else 8
            checker.equal("%s tab size" % anchor, pres[0].attrs.get("style"), "tab-size: %d" % tab_size)
            checker.equal("%s wrap" % anchor, pres[0].attrs.get("class"), "wrap" if item["wordWrap"] == 1 else "nowrap")
        if item["level"] == 0:
            current_topic = section
        elif current_topic is not None:
            checker.true("%s stands inside its topic's section" % anchor, section in current_topic.children("section"))


def main():
    if len(sys.argv) != 3:
        print(__doc__ or "usage: html_in_chromium.py QVL SAMPLE.qvl", file=sys.stderr)
        return 2
    qvl, sample = sys.argv[1], sys.argv[2]
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    if chromium is None:
        print("SKIP: chromium is not installed (scripts/install-deps.sh installs it)")
        return SKIP

    with tempfile.TemporaryDirectory(prefix="qvl-chromium-") as folder:
        profile = os.path.join(folder, "profile")
        probe = os.path.join(folder, "probe.html")
        with open(probe, "w", encoding="utf-8") as f:
            f.write("<!DOCTYPE html><p id=\"probe\">started</p>")
        code, dom, err = dump_dom(chromium, "file://" + probe, profile)
        if code != 0 or 'id="probe"' not in dom:
            print("FAIL %s cannot render a probe page (exit %d); its stderr:\n%s" % (chromium, code, stderr_tail(err)),
                  file=sys.stderr)
            return 1

        hostile_md = os.path.join(folder, "hostile.md")
        hostile = os.path.join(folder, "hostile.qvl")
        with open(hostile_md, "w", encoding="utf-8") as f:
            f.write(HOSTILE_SOURCE)
        built = run([qvl, "build", hostile_md, "-o", hostile, "--help-title", "Help <i>&amp;</i> \"q\" ]]>",
                     "--codepage", "CP1252"])
        if built.returncode != 0:
            print("qvl build failed: " + built.stderr.decode(), file=sys.stderr)
            return 1

        linked = build_linked(qvl, folder)
        if linked is None:
            return 1

        failures = []
        # The Markdown export keeps the links as they were written.
        markdown = run([qvl, "export", linked, "--to", "markdown", "-o", "-", "--codepage", "CP1252"])
        for line in LINKED_SOURCE.splitlines()[1:3]:
            if line.encode() not in markdown.stdout:
                failures.append("linked: the Markdown export lost the line %r" % line)

        # The Markdown of the Unicode corpus as one UTF-8 document: CJK,
        # emoji and their sequences, check marks, arrows, right-to-left text.
        unicode = os.path.join(folder, "unicode.qvl")
        built = run([qvl, "build", "--import", UNICODE_CORPUS, "-o", unicode, "--codepage", "UTF-8"])
        if built.returncode != 0:
            print("qvl build of the Unicode corpus failed: " + built.stderr.decode(), file=sys.stderr)
            return 1

        for name, qvl_file, codepage in (("sample", sample, "CP1252"), ("hostile", hostile, "CP1252"),
                                         ("linked", linked, "CP1252"), ("unicode", unicode, "UTF-8")):
            page = os.path.join(folder, name + ".html")
            exported = run([qvl, "export", qvl_file, "--to", "html", "-o", page, "--codepage", codepage])
            dumped = run([qvl, "dump", qvl_file, "--codepage", codepage])
            if exported.returncode != 0 or dumped.returncode != 0:
                failures.append("%s: qvl failed: %s%s" % (name, exported.stderr.decode(), dumped.stderr.decode()))
                continue
            document = json.loads(dumped.stdout.decode("utf-8"))
            with open(page, encoding="utf-8") as f:
                html = f.read()
            checker = Checker(name)
            check_self_contained(checker, html)
            loaded = os.path.join(folder, name + "-instrumented.html")
            with open(loaded, "w", encoding="utf-8") as f:
                f.write(instrumented(html))
            code, dom, err = dump_dom(chromium, "file://" + loaded, profile)
            if code != 0 or "<nav" not in dom:
                failures.append("%s: chromium rendered nothing (exit %d); its stderr:\n%s" % (name, code,
                                                                                           stderr_tail(err)))
                continue
            check_page(checker, dom, document)
            root = parse(dom)
            check_effects(checker, root, document)
            if name == "linked":
                check_links(checker, root)
            failures.extend(checker.failures)
            print("%s: %d items checked in the DOM Chromium rendered" % (name, len(document["items"])))

        for failure in failures:
            print("FAIL " + failure, file=sys.stderr)
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
