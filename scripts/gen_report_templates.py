#!/usr/bin/env python3
"""Writes the program's report templates into resources/report/.

Each template is a small XML file the report designer opens and saves; this script
only gives them their first layout. Run it again after changing a layout here:
    python3 scripts/gen_report_templates.py
"""
import os
from xml.sax.saxutils import escape, quoteattr

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "report")
DS = "frxDBDataset1"


def f(field, ds=DS):
    return '[%s."%s"]' % (ds, field)


def s(field, ds=DS):
    return '[SUM(<%s."%s">)]' % (ds, field)


def text(x, y, w, h, content, size=9, bold=False, align="left", border=False, fmt="", wrap=False):
    a = 'x="%g" y="%g" w="%g" h="%g" size="%g"' % (x, y, w, h, size)
    if bold:
        a += ' bold="1"'
    if align != "left":
        a += ' align="%s"' % align
    if wrap:
        a += ' wrap="1"'
    if border:
        a += ' border="1" line-width="0.2"'
    if fmt:
        a += ' format=%s' % quoteattr(fmt)
    return '<text %s>%s</text>' % (a, escape(content))


def line(x, y, w, width=0.3):
    return '<line x="%g" y="%g" w="%g" h="0" line-width="%g"/>' % (x, y, w, width)


def band(kind, height, objects, dataset=None, condition=None, columns=1, column_width=0, column_gap=0):
    a = 'type="%s" height="%g"' % (kind, height)
    if dataset:
        a += ' dataset="%s"' % dataset
    if columns > 1:
        a += ' columns="%d"' % columns
        if column_width:
            a += ' column-width="%g"' % column_width
        if column_gap:
            a += ' column-gap="%g"' % column_gap
    if condition:
        a += ' condition=%s' % quoteattr(condition)
    body = "\n".join("      " + o for o in objects)
    return '    <band %s>\n%s\n    </band>' % (a, body)


def page(width, height, bands, margin=8):
    return ('  <page width="%g" height="%g" left="%g" top="%g" right="%g" bottom="%g">\n%s\n  </page>'
            % (width, height, margin, margin, margin, margin, "\n".join(bands)))


def report(title, pages, variables=()):
    v = ""
    if variables:
        v = "  <variables>\n%s\n  </variables>\n" % "\n".join(
            '    <variable name="%s" value=""/>' % n for n in variables)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<report title=%s font="WenQuanYi Micro Hei">\n%s%s\n</report>\n'
            % (quoteattr(title), v, "\n".join(pages)))


def table(columns, width, ds=DS, total_label="合计", row_h=6):
    """Heading, data and total rows of a framed table.
    columns: (caption, field or None for the line number, width, align, format, summed)"""
    scale = width / sum(c[2] for c in columns)
    head, data, total = [], [], []
    x = 0
    for i, (cap, field, w, align, fmt, summed) in enumerate(columns):
        w = round(w * scale, 1)
        head.append(text(x, 0, w, 7, cap, 9, True, "center", True))
        data.append(text(x, 0, w, row_h, "[Line#]" if field is None else f(field, ds), 9, False, align, True, fmt))
        if summed:
            total.append(text(x, 0, w, 6, s(field, ds), 9, True, align, True, fmt))
        elif i == 0:
            total.append(text(x, 0, w, 6, total_label, 9, True, "center", True))
        else:
            total.append(text(x, 0, w, 6, "", 9, False, "left", True))
        x += w
    return head, data, total


PAGE_W, PAGE_H = 241, 140        # continuous two-part paper of a shop's document printer
BODY_W = PAGE_W - 16

NO = ("序号", None, 8, "center", "", False)


def goods_cols(qty, extra=()):
    cols = [NO, ("条码", "g_sptm", 26, "left", "", False), ("商品名称", "g_name", 48, "left", "", False),
            ("作者", "gg_name", 20, "left", "", False), ("出版社", "color_name", 26, "left", "", False),
            ("单位", "dw_name", 9, "center", "", False), ("数量", qty, 14, "right", "0.##", True)]
    return cols + list(extra)


def document(name, title, party, number_field, columns, totals_lines, signatures,
             extra_head=(), notes_var="Note", variables=()):
    """A goods document: company heading, title, party and document data, lines, totals,
    amount in capitals and signatures."""
    third = BODY_W / 3
    head = [text(0, 0, BODY_W, 8, "[comName]", 16, True, "center"),
            text(0, 8, BODY_W, 7, title, 14, True, "center"),
            line(BODY_W / 2 - 25, 15.5, 50, 0.4)]
    rows = [
        (party[0], "日期：[jhDate]", "单号：" + f(number_field)),
        (party[1], party[2], "仓库：[ckName]"),
        (party[3], "业务员：[uName]", ""),
    ] + list(extra_head)
    y = 17
    for r in rows:
        for i, cell in enumerate(r):
            if cell:
                w = third * 1.3 if i == 0 else (third * 0.7 if i == 1 else third)
                x = 0 if i == 0 else (third * 1.3 if i == 1 else third * 2)
                head.append(text(x, y, w, 5.5, cell, 9))
        y += 5.5
    th, td, tt = table(columns, BODY_W)
    summary = tt[:]
    sy = 7
    for content in totals_lines:
        summary.append(text(0, sy, BODY_W, 5.5, content, 9))
        sy += 5.5
    if notes_var:
        summary.append(text(0, sy, BODY_W, 5.5, "备注：[%s]" % notes_var, 9))
        sy += 5.5
    sy += 1
    sig_w = BODY_W / len(signatures)
    for i, sg in enumerate(signatures):
        summary.append(text(i * sig_w, sy, sig_w, 6, sg, 9))
    sy += 6
    summary.append(text(0, sy, BODY_W, 5, "地址：[comAddress]    电话：[comTele]", 8))
    sy += 5
    footer = [text(0, 0, BODY_W, 5, "第[Page#]页 共[TotalPages#]页", 8, False, "right")]
    body = page(PAGE_W, PAGE_H, [
        band("reportTitle", y + 1, head),
        band("pageHeader", 7, th),
        band("masterData", 6, td, dataset=DS),
        band("summary", sy, summary),
        band("pageFooter", 5, footer),
    ])
    write(name, report(title, [body], variables))


def write(name, content):
    with open(os.path.join(OUT, name + ".fr3"), "w", encoding="utf-8") as fh:
        fh.write(content)


SIGN = ["制单人：[aName]", "审核人：[checker]", "经手人：[uName]", "收货人（签字）："]
SIGN_SIMPLE = ["制单人：[aName]", "审核人：", "经手人：[uName]", "签字："]
# Returns get their auditor as "checker", goods receipts and issues as "chkName".
SIGN_RETURN = ["制单人：[aName]", "审核人：[checker]", "经手人：[uName]", "签字："]
SIGN_ISSUE = ["制单人：[aName]", "审核人：[chkName]", "经手人：[uName]", "签字："]

GHS = ("供货商：[ghsName]", "联系人：[ghsLxr]", "电话：[ghsTele]", "地址：[ghsAddress]")
KH = ("客户：[khName]", "联系人：[khLxr]", "电话：[khTele]", "地址：[khAddress]")

PRICE = lambda field, cap="单价": (cap, field, 14, "right", "0.00", False)
AMOUNT = lambda field, cap="金额": (cap, field, 18, "right", "0.00", True)
DISCOUNT = lambda field: ("折扣", field, 10, "right", "0.##", False)
MONEY_LINES = ["金额合计（大写）：[yf]", "应付金额：[xxyf]    实付金额：[xxsf]    实付（大写）：[sf]",
               "运费：[yunfei]    包装费：[baozfei]    优惠金额：[xxyh]    对方单号：[gldjh2]"]
RETURN_LINES = ["金额合计（大写）：[yf]", "退款金额（大写）：[sf]"]


def main():
    os.makedirs(OUT, exist_ok=True)
    # Purchase receipts and returns.
    document("cgjh", "采购进货单", GHS, "j_sn",
             goods_cols("jh_sl", [PRICE("jh_dj"), DISCOUNT("jh_dzl"), AMOUNT("jh_zje")]), MONEY_LINES, SIGN)
    document("cgjh2", "采购进货单", GHS, "j_sn", goods_cols("jh_sl", [("备注", "g_bz", 30, "left", "", False)]),
             [], SIGN)
    document("cgth", "采购退货单", GHS, "gl_djh",
             goods_cols("th_sl", [PRICE("th_dj"), DISCOUNT("th_dzl"), AMOUNT("th_zje")]), RETURN_LINES, SIGN_RETURN)
    document("cgth2", "采购退货单", GHS, "gl_djh", goods_cols("th_sl", [("备注", "g_bz", 30, "left", "", False)]),
             [], SIGN_RETURN)
    # Sales slips and customer returns.
    balance = "上次欠款：[khqk]    累计欠款：[ljqkje]"
    sale_lines = ["金额合计（大写）：[yf]", "应收金额：[xxyf]    实收金额：[xxsf]    实收（大写）：[sf]",
                  "运费：[yunfei]    包装费：[baozfei]    优惠金额：[xxyh]    " + balance]
    document("spxs", "销售单", KH, "gl_djh",
             goods_cols("ls_sl", [PRICE("sj"), DISCOUNT("ls_dzl"), AMOUNT("ls_zje")]), sale_lines, SIGN)
    document("spxs2", "销售单", KH, "gl_djh",
             goods_cols("ls_sl", [PRICE("ls_lsj", "零售价"), PRICE("sj"), DISCOUNT("ls_dzl"), AMOUNT("ls_zje")]),
             sale_lines, SIGN)
    document("spxs4", "销售单", KH, "gl_djh", goods_cols("ls_sl", [("备注", "g_bz", 30, "left", "", False)]),
             [balance], SIGN)
    document("xsth", "销售退货单", KH, "gl_djh",
             goods_cols("th_sl", [PRICE("th_dj"), DISCOUNT("th_dzl"), AMOUNT("th_zje")]), RETURN_LINES, SIGN_RETURN)
    document("xsth2", "销售退货单", KH, "gl_djh",
             goods_cols("th_sl", [PRICE("th_lsj", "零售价"), PRICE("th_dj"), AMOUNT("th_zje")]), RETURN_LINES,
             SIGN_RETURN)
    document("xsth4", "销售退货单", KH, "gl_djh", goods_cols("th_sl", [("备注", "g_bz", 30, "left", "", False)]),
             [], SIGN_RETURN)
    # Goods receipts and issues, loans.
    document("cgrk", "商品入库单", GHS, "gl_djh", goods_cols("rk_sl", [("备注", "g_bz", 30, "left", "", False)]),
             [], SIGN_ISSUE)
    document("spck", "商品出库单", KH, "gl_djh", goods_cols("ck_sl", [("备注", "g_bz", 30, "left", "", False)]),
             [], SIGN_ISSUE)
    # The loan slip goes to the customer: it carries no purchase price or cost.
    document("khjh", "客户借货单", KH, "gl_djh", goods_cols("jh_sl"), [], SIGN_RETURN)
    # Transfers.
    route = ("调出仓库：[ckOut]", "调入仓库：[ckIn]", "", "")
    for name, price, cap in (("kcdbd", "db_dj", "单价"), ("kcdbd2", "db_sj", "预设售价")):
        cols = goods_cols("db_sl", [PRICE(price, cap)] + ([AMOUNT("db_zje")] if name == "kcdbd" else []))
        document(name, "库存调拨单", route, "gl_djh", cols, ["金额合计（大写）：[yf]"], SIGN_RETURN)
    # Valued at cost, for an operator who may not see costs: no price and no amount.
    document("kcdbd3", "库存调拨单", route, "gl_djh", goods_cols("db_sl"), [], SIGN_RETURN)
    # Bundles and splits: the whole goods in the heading, the parts in the lines.
    for name, title, what, part in (("kbd", "商品捆绑单", "捆绑商品", "kb"), ("cfd", "商品拆分单", "拆分商品", "cf")):
        for suffix, priced in (("", True), ("2", False)):
            headrow = [("%s：[gName]（[gSn]）" % what, "数量：[cfSl]", "成本价：[cfCbj]" if priced else "")]
            extra = [PRICE(part + "_dj"), AMOUNT(part + "_zje")] if priced else []
            document(name + suffix, title, ("仓库：[ckName]", "作者：[ggName]", "单位：[dwName]", "出版社：[colorName]"),
                     "gl_djh", goods_cols(part + "_sl", extra),
                     ["总成本：[cfZje]"] if priced else [], SIGN_SIMPLE, extra_head=headrow, notes_var="cfNote")
    # Loss and overflow reports.
    for suffix, priced in (("", True), ("2", False)):
        extra = [PRICE("dj"), AMOUNT("zje")] if priced else []
        extra.append(("备注", "dnote", 24, "left", "", False))
        document("bsby" + suffix, "[title]", ("仓库：[ckName]", "制单：[aName]", "", ""), "gl_djh",
                 goods_cols("sl", extra), [], SIGN_SIMPLE, notes_var="dNote")
    # Stock-take.
    counted = [("账面数量", "kc_sl", 14, "right", "0.##", True), ("盈亏数量", "cysl", 14, "right", "0.##", True)]
    document("kcpdd", "库存盘点单", ("", "", "", ""), "gl_djh",
             goods_cols("pd_sl", counted + [PRICE("pd_dj"), AMOUNT("pd_zje", "盈亏金额")]), [], SIGN_RETURN)
    # For an operator who may not see costs: the quantities only.
    document("kcpdd2", "库存盘点单", ("", "", "", ""), "gl_djh", goods_cols("pd_sl", counted), [], SIGN_RETURN)
    # Money documents.
    money_doc("ghsfukuan", "供货商付款单", "供货商：[ghsName]")
    money_doc("khsk", "客户付款单", "客户：[khName]")
    price_tags()
    labels()
    lists()
    members()
    pos_stats()
    receipts()
    waybills()


def money_doc(name, title, party):
    cols = [NO, ("日期", "rq", 24, "center", "", False), ("单据号", "djh", 30, "left", "", False),
            ("账户", "yh_name", 30, "left", "", False), ("金额", "je", 20, "right", "0.00", True),
            ("备注", "note", 50, "left", "", False)]
    th, td, tt = table(cols, BODY_W)
    head = [text(0, 0, BODY_W, 8, "[comName]", 16, True, "center"), text(0, 8, BODY_W, 7, title, 14, True, "center"),
            text(0, 17, BODY_W / 2, 5.5, party), text(BODY_W / 2, 17, BODY_W / 2, 5.5, "日期：[jhDate]")]
    summary = tt + [text(0, 7, BODY_W, 5.5, "金额（大写）：[yf]"),
                    text(0, 14, BODY_W / 3, 6, "制单人：[aName]"), text(BODY_W / 3, 14, BODY_W / 3, 6, "经手人：[uName]"),
                    text(BODY_W * 2 / 3, 14, BODY_W / 3, 6, "签字：")]
    write(name, report(title, [page(PAGE_W, PAGE_H, [
        band("reportTitle", 24, head), band("pageHeader", 7, th), band("masterData", 6, td, dataset=DS),
        band("summary", 21, summary),
        band("pageFooter", 5, [text(0, 0, BODY_W, 5, "第[Page#]页 共[TotalPages#]页", 8, False, "right")])])]))


def price_tags():
    # Two tags across on A4, one tag per data row, filling a line before the next.
    w = 92
    tag = [text(0, 0, w, 8, "标价签", 12, True, "center", True),
           text(0, 8, w, 6, "品名：" + f("g_name"), 9, False, "left", True),
           text(0, 14, w, 6, "作者：" + f("gg_name"), 9, False, "left", True),
           text(0, 20, w / 2, 6, "单　位：" + f("dw_name"), 9, False, "left", True),
           text(w / 2, 20, w / 2, 6, "编码：" + f("g_sn"), 9, False, "left", True),
           '<frame x="0" y="26" w="%g" h="18" line-width="0.2"/>' % w,
           text(1, 26.5, 10, 5, "条码", 7),
           '<barcode x="4" y="31" w="48" h="12" size="7" type="code128">%s</barcode>' % escape(f("g_sptm")),
           text(56, 26, w - 56, 18, "零售价￥" + f("g_sj"), 12, True, "center", True, "0.00"),
           text(0, 44.5, w, 4, f("company"), 7, False, "right")]
    write("goodsprice", report("商品标价签", [page(210, 297, [
        band("masterData", 52, tag, dataset=DS, columns=2, column_width=w, column_gap=3)], 10)]))


def labels():
    # Barcode labels, four across on A4: name, the Code 39 barcode of the label code, price.
    w = 46
    label = ['<frame x="0" y="0" w="%g" h="30" line-width="0.1"/>' % w,
             text(1, 0.5, w - 2, 5, f("g_name"), 8, False, "center"),
             '<barcode x="3" y="6" w="%g" h="17" size="7" type="code39">%s</barcode>' % (w - 6, escape(f("tm_code"))),
             text(1, 24, w - 2, 5, "零售价：￥" + f("g_sj"), 8, True, "center", False, "0.00")]
    write("txm", report("条码标签", [page(210, 297, [
        band("masterData", 33, label, dataset=DS, columns=4, column_width=w, column_gap=2.5)], 8)]))


def list_report(name, title, columns, ds=DS, variables=("date1", "date2"), landscape=False, extra_title="",
                head_lines=("统计日期：[date1] 至 [date2]",), summary_lines=(), printed="打印日期：[Date]", company=True):
    width, height = (297, 210) if landscape else (210, 297)
    body_w = width - 20
    th, td, tt = table(columns, body_w, ds)
    head = [text(0, 0, body_w, 8, "[comName]", 14, True, "center")] if company else []
    top = 8 if company else 0
    head.append(text(0, top, body_w, 7 if company else 9, extra_title or title, 13 if company else 14, True, "center"))
    y = top + (8 if company else 11)
    for content in head_lines:
        head.append(text(0, y, body_w, 5, content, 9))
        y += 5.5
    sy = 7
    for content, fmt in summary_lines:
        tt.append(text(0, sy, body_w, 6, content, 9, True, fmt=fmt))
        sy += 6
    write(name, report(title, [page(width, height, [
        band("reportTitle", y + 0.5, head), band("pageHeader", 7, th), band("masterData", 6, td, dataset=ds),
        band("summary", sy if summary_lines else 6, tt),
        band("pageFooter", 6, [text(0, 1, body_w / 2, 5, printed, 8),
                               text(body_w / 2, 1, body_w / 2, 5, "第[Page#]页 共[TotalPages#]页", 8, False, "right")])],
        10)], variables))


def lists():
    d = lambda cap, field, w=16: (cap, field, w, "right", "0.00", True)
    t = lambda cap, field, w=24, align="left": (cap, field, w, align, "", False)
    list_report("yskmxb", "应收款明细表", [NO, t("日期", "k_rq", 22, "center"), t("单据号", "gl_djh", 26),
                                      t("客户", "k_name", 36), t("摘要", "k_zy", 30), d("应收", "k_ysje"),
                                      d("已收", "k_sfje"), ("余额", "k_ye", 18, "right", "0.00", False)])
    list_report("yfkmxb", "应付款明细表", [NO, t("日期", "k_rq", 22, "center"), t("单据号", "gl_djh", 26),
                                      t("供货商", "k_name", 36), t("摘要", "k_zy", 30), d("应付", "k_ysje"),
                                      d("已付", "k_sfje"), ("余额", "k_ye", 18, "right", "0.00", False)])
    list_report("kccx", "库存查询表", [NO, t("商品编号", "g_sn", 22), t("商品名称", "g_name", 44), t("作者", "gg_name", 20),
                                    t("出版社", "color_name", 26), t("单位", "dw_name", 10, "center"),
                                    t("仓库", "ck_name", 20), ("库存数量", "kc_sl", 16, "right", "0.##", True),
                                    d("库存金额", "kc_zje", 18)], variables=())
    ledger = [NO, t("日期", "gl_rq", 22, "center"), t("单据号", "gl_djh", 26), t("商品名称", "g_name", 40),
              ("单价", "gl_dj", 14, "right", "0.00", False), ("数量", "gl_sl", 12, "right", "0.##", True),
              d("金额", "gl_zje", 16), t("单位", "dw_name", 10, "center"), t("作者", "gg_name", 18),
              t("出版社", "color_name", 22), t("仓库", "ck_name", 18), t("业务员", "u_name", 14),
              t("往来单位", "gl_dwmc", 30)]
    # The purchase and return query prints goods-ledger rows: date and supplier by their own names.
    own = {"gl_rq": "gl_kdrq", "gl_dwmc": "ghs_name"}
    jth_ledger = [(c[0], own.get(c[1], c[1])) + tuple(c[2:]) for c in ledger]
    list_report("jthmxb", "进退货明细表", jth_ledger, ds="jthmxb", landscape=True)
    list_report("xsthmxb", "销售退货明细表", ledger, landscape=True)
    invoice = [NO, t("发生日期", "rq", 22, "center"), t("单据类型", "djlx", 18), t("往来单位", "dwmc", 40),
               t("单据号", "djh", 26), d("期初应开", "qcyk"), d("本期应开", "bqyk"), d("本期已开", "bqyik"),
               ("期末应开", "qmyk", 16, "right", "0.00", False)]
    list_report("fpcgmxb", "进货发票明细表", invoice, landscape=True)
    list_report("fpxsmxb", "销售发票明细表", invoice, landscape=True)
    # The statements list the audited documents the statement window shows, with what is due,
    # paid on the document, paid afterwards and still owed on each; the ledger balance at the
    # period's end closes them.
    def statement(due, paid, later, kind):
        return [NO, t("日期", "rq", 20, "center"), t("单据号", "djh", 28), t("摘要", kind, 24),
                d(due, "yfje", 18), d(paid, "sfje", 18), d("优惠金额", "yhje", 16), d(later, "hkje", 16),
                d("欠款金额", "wfje", 18), t("备注", "dnote", 30)]
    list_report("ghsdzd", "供货商对帐单", statement("应付金额", "实付金额", "付款金额", "zflx"), ds="ghsdzd",
                variables=("date1", "date2", "bTitle", "sLjjeAll"), extra_title="[bTitle]", landscape=True,
                summary_lines=(("截止[date2]应付余额：[sLjjeAll]", "0.00"),))
    list_report("khdzd", "客户对帐单", statement("应收金额", "实收金额", "回款金额", "fktype"), ds="khdzd",
                variables=("date1", "date2", "bTitle", "sLjjeAll"), extra_title="[bTitle]", landscape=True,
                summary_lines=(("截止[date2]应收余额：[sLjjeAll]", "0.00"),))
    list_report("khdzmxb", "客户对帐明细表",
                [NO, t("销售日期", "gl_kdrq", 20, "center"), t("单据号", "gl_djh", 28), t("商品名称", "g_name", 44),
                 t("单位", "dw_name", 10, "center"), ("数量", "gl_sl", 12, "right", "0.##", True),
                 ("单价", "gl_dj", 14, "right", "0.00", False), d("总金额", "gl_zje", 16),
                 t("作者", "gg_name", 18), t("出版商", "color_name", 22)],
                ds="khdzmxb", variables=("date1", "date2", "khName", "khLxr", "khTele", "khAddress", "title"),
                extra_title="[khName]客户对帐明细表（[title]月）", landscape=True,
                head_lines=("客户：[khName]    联系人：[khLxr]    电话：[khTele]    地址：[khAddress]",
                            "统计日期：[date1] 至 [date2]"))


def pos_stats():
    # The point-of-sale ranking, cashier statistics and till entries.
    m = lambda cap, field, w=18: (cap, field, w, "right", "0.00", True)
    t = lambda cap, field, w=24, align="left": (cap, field, w, align, "", False)
    rate = ("毛利率(%)", "lrl", 14, "right", "0.00", False)
    period = ("查询日期：[date1] 至 [date2]",)
    printed = "打印日期：[Date] [Time]"
    list_report("poscrk", "POS出入款单",
                [t("开单日期", "crk_rq", 20, "center"), t("单据号", "gl_djh", 28), m("入款金额", "rkje"),
                 m("出款金额", "ckje"), t("单据类型", "dnote", 18), t("收银员", "a_name", 18), t("操作员", "a_name2", 18)],
                head_lines=("统计日期：[date1] 至 [date2]",), printed=printed, company=False)
    list_report("possxph1", "POS商品销售排行统计",
                [t("商品编号", "g_sn", 22), t("商品名称", "gname", 44), m("销售数量", "sl", 16), m("总销售额", "zje"),
                 rate, m("利润", "lr")], head_lines=period, printed=printed, company=False)
    list_report("possxph2", "POS收银员销售排行统计",
                [t("收银员编号", "a_sn", 20), t("收银员名称", "a_name", 30), m("销售数量", "sl", 16),
                 m("总销售额", "zje"), rate, m("利润", "lr")],
                ds="frxDBDataset2", head_lines=period, printed=printed, company=False)
    list_report("possxph3", "POS商品类别销售排行统计",
                [t("类别编号", "gc_sn", 20), t("类别名称", "gcname", 30), m("销售数量", "sl", 16), m("总销售额", "zje"),
                 rate, m("利润", "lr")],
                ds="frxDBDataset3", head_lines=period, printed=printed, company=False)
    list_report("possytj1", "POS收银员收银汇总",
                [t("收银员编号", "sn", 24), t("收银员名称", "a_name", 36), m("应收金额", "yfje", 24),
                 m("实收金额", "sfje", 24)],
                ds="frxDBDataset2", variables=(), head_lines=(), printed=printed, company=False)
    list_report("possytj2", "POS收银员收银明细",
                [t("销售单号", "gl_djh", 28), t("销售日期", "pos_xsrq", 34, "center"), m("应收金额", "pos_yfje", 22),
                 m("实收金额", "pos_sfje", 22)],
                ds="frxDBDataset3", variables=(), head_lines=(), printed=printed, company=False)


def members():
    # The member manager prints its list as it stands, with no variables.
    t = lambda cap, field, w, align="left": (cap, field, w, align, "", False)
    cols = [NO, t("会员编号", "hy_bh", 22), t("会员姓名", "hy_name", 18), t("状态", "status", 10, "center"),
            t("性别", "hy_sex", 8, "center"), t("会员级别", "hl_name", 18), t("优惠方式", "hh_name", 18),
            ("会员积分", "hy_jf", 14, "right", "0.##", True), ("累计消费", "hy_zje", 18, "right", "0.00", True),
            ("卡内金额", "hy_zhje", 18, "right", "0.00", True), t("移动电话", "hy_mobile", 24),
            t("加入日期", "hy_jrrq", 20, "center"), t("会员生日", "hy_sr", 20, "center")]
    width, height = 297, 210
    body_w = width - 20
    th, td, tt = table(cols, body_w)
    head = [text(0, 0, body_w, 9, "会员信息表", 14, True, "center")]
    write("hyxx", report("会员信息表", [page(width, height, [
        band("reportTitle", 11, head), band("pageHeader", 7, th), band("masterData", 6, td, dataset=DS),
        band("summary", 6, tt),
        band("pageFooter", 6, [text(0, 1, body_w / 2, 5, "打印日期：[Date]", 8),
                               text(body_w / 2, 1, body_w / 2, 5, "第[Page#]页 共[TotalPages#]页", 8, False, "right")])],
        10)]))


def receipts():
    # Till receipts on roll paper, 80 mm and 58 mm wide.
    for name, width in (("posxp", 80), ("posxp58", 58)):
        w = width - 6
        head = [text(0, 0, w, 6, "[comName]", 11, True, "center"), text(0, 6, w, 4.5, "单号：" + f("gl_djh"), 7),
                text(0, 10.5, w, 4.5, "日期：" + f("pos_xsrq"), 7), line(0, 15.5, w)]
        col = [text(0, 0, w * 0.5, 4.5, "品名", 7, True), text(w * 0.5, 0, w * 0.15, 4.5, "数量", 7, True, "right"),
               text(w * 0.65, 0, w * 0.15, 4.5, "单价", 7, True, "right"),
               text(w * 0.8, 0, w * 0.2, 4.5, "金额", 7, True, "right")]
        data = [text(0, 0, w * 0.5, 4.5, f("g_name"), 7), text(w * 0.5, 0, w * 0.15, 4.5, f("pos_sl"), 7, False, "right", fmt="0.##"),
                text(w * 0.65, 0, w * 0.15, 4.5, f("pos_dj"), 7, False, "right", fmt="0.00"),
                text(w * 0.8, 0, w * 0.2, 4.5, f("pos_zje"), 7, False, "right", fmt="0.00")]
        summary = [line(0, 0.5, w), text(0, 1, w, 4.5, "合计：" + s("pos_zje"), 8, True, "right", fmt="0.00"),
                   text(0, 5.5, w, 4.5, "谢谢惠顾，欢迎再次光临！", 7, False, "center"),
                   text(0, 10, w, 4.5, "电话：[comTele]", 7, False, "center")]
        write(name, report("POS小票", [page(width, 200, [band("reportTitle", 17, head), band("pageHeader", 4.5, col),
                                                        band("masterData", 4.5, data, dataset=DS),
                                                        band("summary", 15, summary)], 3)]))
    for name, width in (("jbxp", 80), ("jbxp58", 58)):
        w = width - 6
        rows = [("收银员", "[aName]"), ("上班时间", "[sbsj]"), ("交班时间", "[jbsj]"), ("销售笔数", "[xsbs]"),
                ("销售金额", "[xsje]"), ("退货金额", "[thje]"), ("现金", "[xjje]"), ("储值卡", "[czkje]"),
                ("银行卡", "[yhkje]"), ("代金券", "[djqje]"), ("备用金", "[byj]"), ("应交现金", "[yjxj]")]
        objs = [text(0, 0, w, 6, "[comName]", 11, True, "center"), text(0, 6, w, 5, "交班小票", 9, True, "center"),
                line(0, 11.5, w)]
        y = 12
        for cap, var in rows:
            objs += [text(0, y, w * 0.45, 4.5, cap + "：", 8), text(w * 0.45, y, w * 0.55, 4.5, var, 8, False, "right")]
            y += 4.5
        objs += [line(0, y + 0.5, w), text(0, y + 1, w, 5, "签字：", 8)]
        write(name, report("POS交班小票", [page(width, y + 14, [band("reportTitle", y + 7, objs)], 3)],
                           [r[1][1:-1] for r in rows]))


# The express companies of a new data file, by code: each has its waybill template
# kd<code>.fr3, which the shop fits to the courier's printed form in the designer.
EXPRESS = ["EMS", "顺丰快递", "中通快递", "申通快递", "天天快递", "星晨急便", "圆通速递", "韵达快运", "宅急送",
           "中铁快运", "汇通快运", "信丰物流", "快捷快递", "德邦快递", "百世快运", "优速快递", "速腾快递"]


def frame(x, y, w, h, width=0.3):
    return '<frame x="%g" y="%g" w="%g" h="%g" line-width="%g"/>' % (x, y, w, h, width)


def waybill(name, company):
    """One waybill per data row: sender on the left, receiver on the right, the goods'
    weight and freight below, on a 230 x 127 mm form."""
    w, h, m = 230, 127, 5
    bw, bh = w - 2 * m, h - 2 * m
    half = bw / 2
    objs = [text(0, 0, bw * 0.55, 9, company + "  快递运单", 15, True),
            text(bw * 0.55, 0, bw * 0.45, 5, "运单号：" + f("kd_dh"), 10, True, "right"),
            text(bw * 0.55, 5, bw * 0.45, 4.5, "寄件日期：" + f("kd_rq"), 9, False, "right"),
            line(0, 10, bw, 0.5)]

    def block(x, title, rows):
        out = [frame(x, 12, half - 2, 74), text(x + 2, 13, half - 6, 6, title, 11, True),
               line(x, 19.5, half - 2, 0.2)]
        y = 21
        for caption, content, lines in rows:
            out.append(text(x + 2, y, 22, 6, caption, 9, True))
            out.append(text(x + 24, y, half - 28, 6 * lines, content, 10, False, "left", False, "", lines > 1))
            y += 6 * lines + 1
        return out

    objs += block(0, "寄件人信息", [("寄件人：", f("kd_jjr"), 1), ("始发地：", f("kd_src"), 1),
                                  ("单位名称：", f("kd_dwmc"), 1), ("寄件地址：", f("kd_address"), 2),
                                  ("联系电话：", f("kd_tele"), 1), ("手机号码：", f("kd_mobile"), 1),
                                  ("邮政编码：", f("kd_zip"), 1)])
    objs += block(half + 2, "收件人信息", [("收件人：", f("kd_sjr"), 1), ("目的地：", f("kd_dest"), 1),
                                         ("单位名称：", f("kd_dwmc2"), 1), ("收件地址：", f("kd_address2"), 2),
                                         ("联系电话：", f("kd_tele2"), 1), ("手机号码：", f("kd_mobile2"), 1),
                                         ("邮政编码：", f("kd_zip2"), 1)])
    objs += [frame(0, 88, bw, 28),
             text(2, 90, 45, 6, "重量（公斤）：" + f("kd_zl"), 10, False, "left", False, "0.##"),
             text(50, 90, 45, 6, "运费（元）：" + f("kd_je"), 10, False, "left", False, "0.00"),
             text(98, 90, bw - 100, 6, "备注：" + f("kd_note"), 9, False, "left", False, "", True),
             text(2, 100, 70, 6, "寄件人签名：", 9),
             text(80, 100, 70, 6, "收件人签名：", 9),
             text(155, 100, bw - 157, 6, "收件日期：    年    月    日", 9),
             text(2, 109, bw - 4, 5, "请收件人当面验收，签收后视为货物完好。", 8)]
    write(name, report(company + "快递单", [page(w, h, [band("masterData", bh, objs, dataset=DS)], m)]))


def waybills():
    for i, company in enumerate(EXPRESS):
        waybill("kd%d" % (1001 + i), company)


if __name__ == "__main__":
    main()
