#!/usr/bin/env python3
"""The trace lines in a page dumped by chromium --dump-dom: the text of <pre id="trace">
once the page's title says "trace done"; a message and exit 1 otherwise."""
import html
import re
import sys

dom = open(sys.argv[1], encoding="utf-8").read()
title = re.search(r"<title>(.*?)</title>", dom, re.S)
if not title or title.group(1) != "trace done":
    message = re.search(r'<p id="message"[^>]*>(.*?)</p>', dom, re.S)
    sys.exit("the page did not finish its trace: " + (html.unescape(message.group(1)) if message else
             "title " + (title.group(1) if title else "missing")))
pre = re.search(r'<pre id="trace"[^>]*>(.*?)</pre>', dom, re.S)
sys.stdout.write(html.unescape(pre.group(1)))
