#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Publishes the bundled sample and a hostile document as web help sites
# (qvl publish --to html) and checks them in headless Chromium: every page's
# title, text and navigation (the current item marked, previous and next
# links, every link landing on a page of the site), a search from the search
# box that finds a word of the last item only, and that no page fetches
# anything outside its folder; a UTF-8 document's site also finds terms
# inside runs of ideographs and kana, and capitals of any script. Also that a folder holding other files is
# refused and left as it is, and that references [[Title]] and addresses in
# a text are links.
# Usage: site_in_chromium.py QVL SAMPLE.qvl
# Exits 77 (skipped) only when no chromium is installed.

import json
import os
import shutil
import sys
import tempfile
from urllib.parse import quote

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from html_in_chromium import (ADDRESS, HOSTILE_SOURCE, LINKED_ANCHORS, LINKED_MISSING, SKIP, UNICODE_CORPUS,  # noqa: E402
                              Checker, MarkupCollector, build_linked, dump_dom, parse, run, shown_title,
                              stderr_tail)

# Run in each loaded page after the site's own scripts: the addresses the
# page fetched, and whether the search box is shown.
INSTRUMENT = """<script>
document.currentScript.remove();
window.addEventListener("load", () => {
  document.body.setAttribute("data-fetched", performance.getEntriesByType("resource").map(e => e.name).join(" "));
  const form = document.getElementById("search");
  document.body.setAttribute("data-search-shown", String(!!form && !form.hidden));
});
</script>
"""


def check_markup(checker, name, html, files):
    """Every address a page names is a file of the site, apart from the web
    and mail addresses of a text made links; no handler attributes."""
    collector = MarkupCollector()
    collector.feed(html)
    collector.close()
    for tag, attrs in collector.tags:
        for attribute, value in attrs.items():
            value = value or ""
            checker.true("%s: no %s= handler on <%s>" % (name, attribute, tag), not attribute.startswith("on"))
            if attribute == "href" and tag == "a" and ADDRESS.match(value) and attrs.get("rel") == "noreferrer":
                continue
            if attribute in ("href", "src", "action"):
                target = value.split("#")[0].split("?")[0]
                checker.true("%s: <%s %s=%r> names a file of the site" % (name, tag, attribute, value),
                             target in files and "/" not in value and ":" not in value)
    for bad in ("url(", "@import", "http:", "https:"):
        checker.true("%s: no %s in the style" % (name, bad), bad not in collector.style)


def only_local(checker, what, fetched, folder):
    for address in fetched.split():
        checker.true("%s fetched %s, outside the site" % (what, address),
                     address.startswith("file://" + folder + "/"))


def load(chromium, profile, folder, page, query=""):
    """The DOM of one page of the site as Chromium renders it."""
    with open(os.path.join(folder, page), encoding="utf-8") as f:
        html = f.read()
    end = html.rindex("</body>")
    loaded = "instrumented-" + page
    with open(os.path.join(folder, loaded), "w", encoding="utf-8") as f:
        f.write(html[:end] + INSTRUMENT + html[end:])
    try:
        return dump_dom(chromium, "file://" + os.path.join(folder, loaded) + query, profile)
    finally:
        os.remove(os.path.join(folder, loaded))


def check_site(checker, chromium, profile, folder, document):
    items = document["items"]
    files = set(os.listdir(folder))
    pages = ["index.html"] + ["item-%d.html" % (i + 1) for i in range(len(items))]
    for page in pages:
        checker.true("%s is written" % page, page in files)
    for name in sorted(files):
        if name.endswith(".html"):
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                check_markup(checker, name, f.read(), files)
    help_title = document["helpTitle"] or "(none)"
    for index, item in enumerate(items):
        page = pages[index + 1]
        code, dom, err = load(chromium, profile, folder, page)
        if code != 0 or "<main" not in dom:
            checker.true("%s renders (exit %d): %s" % (page, code, stderr_tail(err)), False)
            continue
        root = parse(dom)
        body = root.find_all("body")[0]
        only_local(checker, page, body.attrs.get("data-fetched", ""), folder)
        checker.equal("%s: search box shown with scripts" % page, body.attrs.get("data-search-shown"), "true")
        title = shown_title(item["title"])
        checker.equal("%s title" % page, root.find_all("title")[0].text(), title + " \u2013 " + help_title)
        checker.equal("%s heading" % page, root.find_all("h1")[0].text(), title)
        pre = root.find_all("pre")
        checker.true("%s holds its text" % page, len(pre) == 1)
        if pre:
            text = pre[0].text()
            text = text[1:] if text.startswith("\n") else text
            checker.equal("%s text" % page, text, item["text"].replace("\r\n", "\n"))
        current = [a for a in root.find_all("a") if a.attrs.get("aria-current") == "page"]
        checker.equal("%s marks itself in the outline" % page, [a.attrs.get("href") for a in current], [page])
        links = {a.attrs.get("rel"): a.attrs.get("href") for a in root.find_all("a") if a.attrs.get("rel")}
        checker.equal("%s previous" % page, links.get("prev"), pages[index])
        checker.equal("%s next" % page, links.get("next"), pages[index + 2] if index + 2 < len(pages) else None)

    # The contents page lists every item in order.
    code, dom, err = load(chromium, profile, folder, "index.html")
    root = parse(dom)
    contents = [s for s in root.find_all("section") if s.attrs.get("class") == "contents"]
    checker.true("index.html has the contents", len(contents) == 1)
    if contents:
        checker.equal("the contents", [a.attrs.get("href") for a in contents[0].find_all("a")], pages[1:])


def check_links(checker, chromium, profile, folder):
    """The first item's links lead to the pages of the items they name and
    to the addresses as written; a reference to no item stays text."""
    code, dom, err = load(chromium, profile, folder, "item-1.html")
    pres = parse(dom).find_all("pre")
    if code != 0 or len(pres) != 1:
        checker.true("item-1.html renders its text (exit %d): %s" % (code, stderr_tail(err)), False)
        return
    anchors = [(a.text(), a.attrs.get("href")) for a in pres[0].find_all("a")]
    pages = {"#item-%d" % n: "item-%d.html" % n for n in range(1, 5)}
    checker.equal("links of item-1.html", anchors, [(text, pages.get(href, href)) for text, href in LINKED_ANCHORS])
    missing = [span.text() for span in pres[0].find_all("span") if span.attrs.get("class") == "missing"]
    checker.equal("references to no item", missing, LINKED_MISSING)


def check_search(checker, chromium, profile, folder, document):
    """A word that only the last item holds finds that item alone."""
    items = document["items"]
    counts = {}
    for index, item in enumerate(items):
        for word in set((item["title"] + " " + item["text"]).lower().replace("\r\n", " ").split()):
            counts.setdefault(word, []).append(index)
    unique = [w for w, found in counts.items() if found == [len(items) - 1] and w.isalpha() and len(w) > 3]
    checker.true("the last item has a word of its own", unique)
    if not unique:
        return
    word = sorted(unique)[0]
    code, dom, err = load(chromium, profile, folder, "item-1.html", "?q=" + quote(word[:-1].upper()))
    root = parse(dom)
    results = [s for s in root.find_all("section") if s.attrs.get("id") == "results"]
    checker.true("a results section", len(results) == 1)
    if results:
        found = [a.attrs.get("href") for a in results[0].find_all("a")]
        checker.equal("the search for %r" % word, found, ["item-%d.html" % len(items)])


def check_unicode_search(checker, chromium, profile, folder, document):
    """Terms inside a run of ideographs or kana, and letters of other scripts
    typed in capitals, find the items that hold them."""
    items = document["items"]
    cases = [
        ("\u5e72\u6f6e", "\u5e72\u6f6e"),              # 干潮, inside a sentence without blanks
        ("\u6642\u523b\u3092\u78ba", "\u6642\u523b\u3092\u78ba"),  # 時刻を確, four characters
        ("\u552f\u7136", "\u552f\u7136"),              # 唯然
        ("\u015eEKER", "\u015feker"),                    # ŞEKER finds şeker
        ("\u03a3\u0389\u039c\u0395\u03a1\u0391", "\u03c3\u03ae\u03bc\u03b5\u03c1\u03b1"),  # ΣΉΜΕΡΑ
    ]
    for query, held in cases:
        expected = ["item-%d.html" % (i + 1) for i, item in enumerate(items)
                    if held in (item["title"] + " " + item["text"]).lower()]
        checker.true("the corpus holds %r" % held, expected)
        code, dom, err = load(chromium, profile, folder, "index.html", "?q=" + quote(query))
        results = [s for s in parse(dom).find_all("section") if s.attrs.get("id") == "results"]
        checker.true("a results section for %r" % query, len(results) == 1)
        if results:
            found = sorted(a.attrs.get("href") for a in results[0].find_all("a"))
            checker.equal("the search for %r" % query, found, sorted(expected))


def main():
    if len(sys.argv) != 3:
        print("usage: site_in_chromium.py QVL SAMPLE.qvl", file=sys.stderr)
        return 2
    qvl, sample = sys.argv[1], sys.argv[2]
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    if chromium is None:
        print("SKIP: chromium is not installed (scripts/install-deps.sh installs it)")
        return SKIP
    failures = []
    with tempfile.TemporaryDirectory(prefix="qvl-site-") as work:
        profile = os.path.join(work, "profile")
        hostile_md = os.path.join(work, "hostile.md")
        hostile = os.path.join(work, "hostile.qvl")
        with open(hostile_md, "w", encoding="utf-8") as f:
            f.write(HOSTILE_SOURCE + "\n# Last\n\nzebrafish </pre><script>alert(3)</script>\n")
        built = run([qvl, "build", hostile_md, "-o", hostile, "--help-title", "Help <i>&amp;</i> \"q\"",
                     "--codepage", "CP1252"])
        if built.returncode != 0:
            print("qvl build failed: " + built.stderr.decode(), file=sys.stderr)
            return 1
        unicode = os.path.join(work, "unicode.qvl")
        built = run([qvl, "build", "--import", UNICODE_CORPUS, "-o", unicode, "--codepage", "UTF-8"])
        if built.returncode != 0:
            print("qvl build of the Unicode corpus failed: " + built.stderr.decode(), file=sys.stderr)
            return 1
        linked = build_linked(qvl, work)
        if linked is None:
            return 1
        for name, help_file, codepage in (("sample", sample, "CP1252"), ("hostile", hostile, "CP1252"),
                                          ("unicode", unicode, "UTF-8"), ("linked", linked, "CP1252")):
            folder = os.path.join(work, name + "-site")
            published = run([qvl, "publish", help_file, "--to", "html", "-o", folder, "--codepage", codepage])
            dumped = run([qvl, "dump", help_file, "--codepage", codepage])
            if published.returncode != 0 or dumped.returncode != 0:
                failures.append("%s: qvl failed: %s%s" % (name, published.stderr.decode(), dumped.stderr.decode()))
                continue
            document = json.loads(dumped.stdout.decode("utf-8"))
            checker = Checker(name)
            check_site(checker, chromium, profile, folder, document)
            check_search(checker, chromium, profile, folder, document)
            if name == "unicode":
                check_unicode_search(checker, chromium, profile, folder, document)
            if name == "linked":
                check_links(checker, chromium, profile, folder)
            failures.extend(checker.failures)
            print("%s: %d pages checked in Chromium" % (name, len(document["items"]) + 1))

            # Published again over itself, the site is replaced; a folder
            # holding a file of its own is refused and left alone.
            again = run([qvl, "publish", help_file, "--to", "html", "-o", folder, "--codepage", codepage])
            if again.returncode != 0:
                failures.append("%s: publishing over the last site failed: %s" % (name, again.stderr.decode()))
            with open(os.path.join(folder, "notes.txt"), "w") as f:
                f.write("mine")
            before = sorted(os.listdir(folder))
            refused = run([qvl, "publish", help_file, "--to", "html", "-o", folder, "--codepage", codepage])
            if refused.returncode != 1 or b"notes.txt" not in refused.stderr:
                failures.append("%s: a folder with other files was not refused: %d %s" % (
                    name, refused.returncode, refused.stderr.decode()))
            if sorted(os.listdir(folder)) != before or any(n.startswith(".") and "publish-" in n
                                                           for n in os.listdir(work)):
                failures.append("%s: the refused publish changed the folder" % name)
    for failure in failures:
        print("FAIL " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
