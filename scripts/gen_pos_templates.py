#!/usr/bin/env python3
"""Writes the point-of-sale report templates into resources/report/ (receipt reprints,
journal, goods statistics and daily close), with the helpers of gen_report_templates.
Run it again after changing a layout here:
    python3 scripts/gen_pos_templates.py
"""
from gen_report_templates import NO, band, f, line, page, report, table, text, write

DS1, DS2, DS3, DS4 = "frxDBDataset1", "frxDBDataset2", "frxDBDataset3", "frxDBDataset4"


def money(cap, field, w=18, summed=True):
    return (cap, field, w, "right", "0.00", summed)


def qty(cap, field, w=14, summed=True):
    return (cap, field, w, "right", "0.##", summed)


def plain(cap, field, w=24, align="left"):
    return (cap, field, w, align, "", False)


def receipt(name, title, number_field, columns, money_lines, variables):
    """A reprinted till document on A5 paper: title, number, date, lines, totals."""
    width, height, margin = 210, 148, 8
    body_w = width - 2 * margin
    head = [text(0, 0, body_w, 8, "[comName]", 13, True, "center"),
            text(0, 8, body_w, 7, title, 13, True, "center"),
            line(body_w / 2 - 22, 15.5, 44, 0.4),
            text(0, 17, body_w / 2, 5.5, "单号：" + f(number_field), 9),
            text(body_w / 2, 17, body_w / 2, 5.5, "开单日期：[kdrq]", 9, False, "right")]
    th, td, tt = table(columns, body_w)
    summary = tt[:]
    y = 7
    for content in money_lines:
        summary.append(text(0, y, body_w, 5.5, content, 9))
        y += 5.5
    write(name, report(title, [page(width, height, [
        band("reportTitle", 23, head), band("pageHeader", 7, th), band("masterData", 6, td, dataset=DS1),
        band("summary", y, summary),
        band("pageFooter", 5, [text(0, 0, body_w, 5, "第[Page#]页 共[TotalPages#]页", 8, False, "right")])],
        margin)], variables))


def pos_list(name, title, columns, ds, head_lines=("统计日期：[date1] 至 [date2]",), variables=("date1", "date2"),
             landscape=False):
    """A list print: title, period, framed rows with a totals row, print date and time."""
    width, height = (297, 210) if landscape else (210, 297)
    body_w = width - 20
    th, td, tt = table(columns, body_w, ds)
    head = [text(0, 0, body_w, 8, "[comName]", 14, True, "center"),
            text(0, 8, body_w, 7, title, 13, True, "center")]
    y = 16
    for content in head_lines:
        head.append(text(0, y, body_w, 5, content, 9))
        y += 5.5
    write(name, report(title, [page(width, height, [
        band("reportTitle", y + 0.5, head), band("pageHeader", 7, th), band("masterData", 6, td, dataset=ds),
        band("summary", 6, tt),
        band("pageFooter", 6, [text(0, 1, body_w / 2, 5, "打印日期：[Date] [Time]", 8),
                               text(body_w / 2, 1, body_w / 2, 5, "第[Page#]页 共[TotalPages#]页", 8, False, "right")])],
        10)], variables))


def main():
    till = [NO, plain("商品编号", "g_sn", 22), plain("商品名称", "g_name", 44), money("定价", "pos_dj", 15, False),
            ("打折率", "pos_dzl", 13, "right", "0.00", False), qty("数量", "pos_sl"), money("总金额", "pos_zje"),
            plain("收银员", "a_name", 18)]
    receipt("posxsd", "POS 销售单", "gl_djh", till, ["应付金额：[yf]", "实付金额：[sf]"], ("kdrq", "yf", "sf"))
    receipt("posthd", "POS 退货单", "gl_djh", till, ["应付金额：[yf]", "实付金额：[sf]"], ("kdrq", "yf", "sf"))
    receipt("posdhd", "POS 兑换单", "gl_djh",
            [NO, plain("商品编号", "g_sn", 22), plain("商品名称", "g_name", 50), qty("兑换积分", "dh_zpjf", 16, False),
             qty("数量", "dh_sl"), qty("总积分", "dh_jf", 16), plain("操作员", "a_name", 18)], [], ("kdrq",))

    pos_list("poslsz", "POS商品销售流水帐",
             [NO, plain("开单日期", "pos_xsrq", 34, "center"), plain("销售单号", "gl_djh", 28),
              money("总金额", "pos_sfje"), money("现金", "pos_xj"), money("信用卡", "pos_yhk"),
              money("代金券", "pos_djq"), plain("收银员", "a_name", 16), plain("经办人", "u_name", 16)],
             DS3, head_lines=("查询日期：[date1] 至 [date2]",), landscape=True)
    pos_list("posmxb", "POS商品销售明细表",
             [NO, plain("销售时间", "pos_xsrq", 32, "center"), plain("单据号", "gl_djh", 26),
              plain("会员编号", "hy_bh", 16), plain("会员名称", "hy_name", 16), plain("商品编号", "g_sn", 18),
              plain("商品名称", "g_name", 36), money("单价", "pos_dj", 14, False),
              ("打折率", "pos_dzl", 12, "right", "0.00", False), qty("数量", "pos_sl"), money("总金额", "pos_zje"),
              plain("单位", "dw_name", 10, "center")],
             DS4, head_lines=("查询日期：[date1] 至 [date2]",), landscape=True)
    pos_list("postj", "POS商品销售统计",
             [NO, plain("商品编号", "g_sn", 24), plain("商品名称", "gname", 60), qty("销售数量", "sl", 20),
              money("总销售额", "zje", 24)], DS1)
    pos_list("posrjd", "POS日结单据",
             [NO, plain("日结单号", "gl_djh", 30), plain("日结日期", "rj_rq", 24, "center"), qty("数量", "rj_sl", 20),
              money("总金额", "rj_je", 24), plain("操作员", "a_name", 20)], DS1)
    pos_list("posrjmx1", "[title]",
             [NO, plain("商品编号", "g_sn", 22), plain("商品名称", "g_name", 50), qty("数量", "rj_sl", 16),
              money("金额", "rj_je", 20), plain("操作员", "a_name", 18), plain("销售日期", "rj_xsrq", 22, "center")],
             DS2, head_lines=(), variables=("title",))
    pos_list("posrjmx2", "[title]",
             [NO, plain("单据编号", "gl_djh", 28), plain("开单日期", "pos_xsrq", 34, "center"),
              plain("商品编号", "g_sn", 20), plain("商品名称", "g_name", 40), money("单价", "pos_dj", 14, False),
              ("打折率", "pos_dzl", 12, "right", "0.00", False), qty("数量", "pos_sl"), money("总金额", "pos_zje"),
              plain("操作员", "a_name", 16), plain("经办人", "u_name", 16)],
             DS3, head_lines=(), variables=("title",), landscape=True)


if __name__ == "__main__":
    main()
