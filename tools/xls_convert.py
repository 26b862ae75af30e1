#!/usr/bin/python3
"""Converts workbooks with a local LibreOffice, for the checked-in .xls files
(import templates, test samples). Not part of the build: the build and the
tests only read what this wrote.

  /usr/bin/python3 tools/xls_convert.py IN OUT [PASSWORD]

OUT's extension picks the format (.xls or .xlsx); with PASSWORD the result is
encrypted. Needs the Debian packages libreoffice-calc-nogui and python3-uno.
"""
import os
import subprocess
import sys
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def main():
    src, dst = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    password = sys.argv[3] if len(sys.argv) > 3 else None
    profile = tempfile.mkdtemp()
    pipe = "xlsconv%d" % os.getpid()
    desktop = None
    office = subprocess.Popen(["soffice", "--headless", "--invisible", "--norestore",
                               "-env:UserInstallation=file://" + profile,
                               "--accept=pipe,name=%s;urp;" % pipe])
    try:
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext(
            "com.sun.star.bridge.UnoUrlResolver", local)
        for _ in range(100):
            try:
                ctx = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
                break
            except Exception:
                time.sleep(0.2)
        desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(src), "_blank", 0,
                                           (prop("Hidden", True),))
        flt = "MS Excel 97" if dst.lower().endswith(".xls") else "Calc MS Excel 2007 XML"
        args = [prop("FilterName", flt), prop("Overwrite", True)]
        if password:
            args.append(prop("Password", password))
        doc.storeAsURL(uno.systemPathToFileUrl(dst), tuple(args))
        doc.close(True)
    finally:
        try:
            desktop.terminate()
        except Exception:
            pass
        try:
            office.wait(timeout=20)
        except subprocess.TimeoutExpired:
            office.kill()


if __name__ == "__main__":
    main()
