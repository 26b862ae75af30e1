#!/usr/bin/env python3
"""Writes resources/skinfiles/<name>.skinres, one Qt style sheet per skin name.

Each skin is given by a window colour, an accent colour and whether it is dark;
the rest of the palette (panels, buttons, borders, headers, selections) is derived
so that text always keeps a readable contrast. Run it again after changing a colour.
"""
import colorsys
import os
import sys

# name: (window background, accent, dark)
SKINS = {
    "Black": ("#2b2b2b", "#6a8fd0", True),
    "Blue": ("#dfe9f7", "#2f6fc4", False),
    "Blueprint": ("#1f3a60", "#8cc4ff", True),
    "Caramel": ("#efe3cf", "#a8713a", False),
    "Coffee": ("#e6dccf", "#7b5a3c", False),
    "DarkRoom": ("#3a3d42", "#5fa0d8", True),
    "DarkSide": ("#2f3133", "#4f9a6a", True),
    "DevExpressDarkStyle": ("#333638", "#f0a030", True),
    "DevExpressStyle": ("#f3f3f3", "#3b74c4", False),
    "Foggy": ("#e8ecef", "#6d8aa3", False),
    "GlassOceans": ("#d9eef5", "#1f8aa8", False),
    "HighContrast": ("#000000", "#ffff00", True),
    "iMaginary": ("#f2f4fa", "#5b72c9", False),
    "Lilian": ("#efe9f5", "#8a63b8", False),
    "LiquidSky": ("#e3f0fb", "#3d8fd8", False),
    "LondonLiquidSky": ("#e6eef5", "#4a7fb3", False),
    "McSkin": ("#ececec", "#5a5a5a", False),
    "Metropolis": ("#ffffff", "#1b8ad2", False),
    "MetropolisDark": ("#262626", "#1b8ad2", True),
    "MoneyTwins": ("#e2efe9", "#3a8c78", False),
    "Office2007Black": ("#d6d8db", "#3c4a5c", False),
    "Office2007Blue": ("#dbe7f6", "#3e6aaa", False),
    "Office2007Green": ("#e1efdc", "#4b8a3b", False),
    "Office2007Pink": ("#f8e4ee", "#c2457f", False),
    "Office2007Silver": ("#e8eaed", "#6f7b8a", False),
    "Office2010Black": ("#3d3d3d", "#f2c14e", True),
    "Office2010Blue": ("#d5e3f3", "#2c5d9e", False),
    "Office2010Silver": ("#eceef1", "#5e7190", False),
    "Office2013DarkGray": ("#b9bcc0", "#2b579a", False),
    "Office2013LightGray": ("#e6e6e6", "#2b579a", False),
    "Office2013White": ("#ffffff", "#2b579a", False),
    "Office2016Colorful": ("#f0f0f0", "#d35230", False),
    "Office2016Dark": ("#2d2d30", "#e0823c", True),
    "Pumpkin": ("#f6e4cf", "#d86a12", False),
    "Seven": ("#e3ebf4", "#3c7fb1", False),
    "SevenClassic": ("#ececec", "#4d79a8", False),
    "Sharp": ("#dfe3e8", "#34495e", False),
    "SharpPlus": ("#e6eaef", "#2c6e9b", False),
    "Silver": ("#e9e9eb", "#707a86", False),
    "SpringTime": ("#e9f5e1", "#5a9e32", False),
    "Stardust": ("#e4e1ea", "#6a5b8e", False),
    "Summer2008": ("#f6f1d6", "#b38b14", False),
    "TheAsphaltWorld": ("#3c4045", "#e5b94b", True),
    "Valentine": ("#fbe6ea", "#c83a55", False),
    "VisualStudio2013Blue": ("#d6dbe9", "#3e5f9c", False),
    "VisualStudio2013Dark": ("#252526", "#3e9ce0", True),
    "VisualStudio2013Light": ("#eeeef2", "#007acc", False),
    "VS2010": ("#d4dbe8", "#384f78", False),
    "Whiteprint": ("#fafafa", "#4a6fa5", False),
    "Xmas2008Blue": ("#dde8f5", "#b3262e", False),
}


def rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255 for i in (0, 2, 4))


def hexc(c):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(v * 255))) for v in c)


def mix(a, b, t):
    a, b = rgb(a), rgb(b)
    return hexc(tuple(x + (y - x) * t for x, y in zip(a, b)))


def luminance(h):
    def ch(v):
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (ch(v) for v in rgb(h))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def readable_on(bg):
    return "#000000" if contrast(bg, "#000000") >= contrast(bg, "#ffffff") else "#ffffff"


def palette(window, accent, dark):
    if dark:
        text = "#ffffff" if window == "#000000" else "#e8e8e8"
        panel = mix(window, "#ffffff", 0.06)
        input_bg = mix(window, "#000000", 0.25) if window != "#000000" else "#000000"
        btn_top = mix(window, "#ffffff", 0.18)
        btn_bottom = mix(window, "#ffffff", 0.08)
        border = mix(window, "#ffffff", 0.30)
        bar = mix(window, "#000000", 0.20)
        alt = mix(input_bg, "#ffffff", 0.05)
        disabled = mix(text, window, 0.55)
    else:
        text = "#1e1e1e"
        panel = mix(window, "#ffffff", 0.45)
        input_bg = "#ffffff"
        btn_top = mix(window, "#ffffff", 0.75)
        btn_bottom = mix(window, accent, 0.10)
        border = mix(window, accent, 0.45)
        bar = mix(window, accent, 0.22)
        alt = mix("#ffffff", accent, 0.05)
        disabled = mix(text, window, 0.60)
    hover = mix(btn_top, accent, 0.25)
    pressed = mix(btn_bottom, accent, 0.40)
    header = mix(accent, "#000000", 0.15) if not dark else mix(window, accent, 0.35)
    if window == "#000000":  # high contrast: pure black and white with a yellow accent
        header = "#000000"
        border = "#ffffff"
        btn_top = btn_bottom = "#000000"
        hover = pressed = "#333300"
        panel = bar = "#000000"
        alt = "#101010"
    sel = accent
    sel_text = readable_on(sel)
    bar_text = readable_on(bar) if contrast(bar, text) < 4.5 else text
    btn_text = readable_on(btn_top) if dark or window == "#000000" else text
    # Indicators: an unchecked box is an outline clearly set off from the field it sits
    # on; a checked one is filled with the selection colour and carries a mark in the
    # colour readable on it. Arrows take the button text's shade; disabled ones are grey.
    def shade(c):
        return "black" if luminance(c) < 0.2 else "white"
    disabled_box = mix(disabled, input_bg, 0.35)
    return dict(text=text, window=window, panel=panel, input=input_bg, btn_top=btn_top,
                btn_bottom=btn_bottom, border=border, hover=hover, pressed=pressed,
                header=header, header_text=readable_on(header), sel=sel, sel_text=sel_text,
                bar=bar, bar_text=bar_text, alt=alt, disabled=disabled, accent=accent,
                btn_text=btn_text, box_border=mix(text, input_bg, 0.45),
                mark=shade(sel_text), arrow=shade(btn_text), disabled_box=disabled_box,
                disabled_mark=shade(readable_on(disabled_box)), disabled_input=mix(input_bg, window, 0.5))


TEMPLATE = """/* Skin "{name}" */
QWidget {{ background-color: {window}; color: {text}; }}
QLabel {{ background: transparent; }}
QFrame[skinRole="panel"] {{ background-color: {panel}; border: 1px solid {border}; border-radius: 4px; }}
QFrame[skinRole="bar"] {{ background-color: {bar}; }}
QFrame[skinRole="bar"] QLabel {{ color: {bar_text}; }}
QFrame[skinRole="picture"] {{ background-color: {panel}; border: 1px solid {border}; border-radius: 8px; }}
QPushButton, QToolButton {{
  color: {btn_text}; border: 1px solid {border}; border-radius: 4px; padding: 4px 12px;
  background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 {btn_top}, stop:1 {btn_bottom});
}}
QPushButton:hover, QToolButton:hover {{ background-color: {hover}; border-color: {accent}; }}
QPushButton:pressed, QToolButton:pressed {{ background-color: {pressed}; }}
QPushButton:focus {{ border-color: {accent}; }}
QPushButton:disabled, QToolButton:disabled {{ color: {disabled}; background-color: {panel}; }}
QPushButton[skinRole="nav"] {{ text-align: center; padding: 6px; }}
QPushButton::menu-indicator {{ image: url(:/skin/down-{arrow}.svg); subcontrol-origin: padding;
  subcontrol-position: right center; width: 9px; height: 6px; }}
QPushButton::menu-indicator:disabled {{ image: url(:/skin/down-gray.svg); }}
QPushButton[skinRole="nav"]:checked {{ background-color: {sel}; color: {sel_text}; border-color: {sel}; }}
QLineEdit, QComboBox, QDateEdit, QSpinBox, QDoubleSpinBox, QTextEdit, QPlainTextEdit {{
  background-color: {input}; color: {text}; border: 1px solid {border}; border-radius: 3px;
  padding: 2px 4px; selection-background-color: {sel}; selection-color: {sel_text};
}}
QLineEdit:focus, QComboBox:focus, QDateEdit:focus, QSpinBox:focus, QDoubleSpinBox:focus, QTextEdit:focus,
QPlainTextEdit:focus {{ border-color: {accent}; }}
QLineEdit:disabled, QComboBox:disabled, QDateEdit:disabled, QSpinBox:disabled, QDoubleSpinBox:disabled,
QTextEdit:disabled, QPlainTextEdit:disabled {{ color: {disabled}; background-color: {disabled_input}; }}
QAbstractSpinBox QLineEdit, QComboBox QLineEdit {{ border: none; padding: 0px; background: transparent; }}
QComboBox {{ padding-right: 22px; }}
QComboBox::drop-down {{ subcontrol-origin: padding; subcontrol-position: top right; width: 18px;
  border-left: 1px solid {border}; border-top-right-radius: 2px; border-bottom-right-radius: 2px;
  background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 {btn_top}, stop:1 {btn_bottom}); }}
QComboBox::down-arrow {{ image: url(:/skin/down-{arrow}.svg); width: 9px; height: 6px; }}
QComboBox::down-arrow:disabled {{ image: url(:/skin/down-gray.svg); }}
QSpinBox, QDoubleSpinBox, QDateEdit {{ padding-right: 20px; }}
QSpinBox::up-button, QDoubleSpinBox::up-button, QDateEdit::up-button {{ subcontrol-origin: padding;
  subcontrol-position: top right; width: 16px; border-left: 1px solid {border}; border-top-right-radius: 2px;
  background-color: {btn_top}; }}
QSpinBox::down-button, QDoubleSpinBox::down-button, QDateEdit::down-button {{ subcontrol-origin: padding;
  subcontrol-position: bottom right; width: 16px; border-left: 1px solid {border}; border-top: 1px solid {border};
  border-bottom-right-radius: 2px; background-color: {btn_bottom}; }}
QSpinBox::up-button:hover, QDoubleSpinBox::up-button:hover, QSpinBox::down-button:hover,
QDoubleSpinBox::down-button:hover, QComboBox::drop-down:hover {{ background-color: {hover}; }}
QSpinBox::up-arrow, QDoubleSpinBox::up-arrow, QDateEdit::up-arrow {{ image: url(:/skin/up-{arrow}.svg); width: 9px; height: 6px; }}
QSpinBox::down-arrow, QDoubleSpinBox::down-arrow, QDateEdit::down-arrow {{ image: url(:/skin/down-{arrow}.svg); width: 9px; height: 6px; }}
QSpinBox::up-arrow:disabled, QDoubleSpinBox::up-arrow:disabled, QDateEdit::up-arrow:disabled,
QSpinBox::up-arrow:off, QDoubleSpinBox::up-arrow:off {{ image: url(:/skin/up-gray.svg); }}
QSpinBox::down-arrow:disabled, QDoubleSpinBox::down-arrow:disabled, QDateEdit::down-arrow:disabled,
QSpinBox::down-arrow:off, QDoubleSpinBox::down-arrow:off {{ image: url(:/skin/down-gray.svg); }}
QDateEdit::drop-down {{ subcontrol-origin: padding; subcontrol-position: top right; width: 18px;
  border-left: 1px solid {border}; border-top-right-radius: 2px; border-bottom-right-radius: 2px;
  background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 {btn_top}, stop:1 {btn_bottom}); }}
QComboBox QAbstractItemView {{ background-color: {input}; color: {text}; border: 1px solid {border};
  selection-background-color: {sel}; selection-color: {sel_text}; }}
QTableView, QTreeView, QListView {{ background-color: {input}; alternate-background-color: {alt}; color: {text};
  gridline-color: {border}; border: 1px solid {border}; selection-background-color: {sel}; selection-color: {sel_text}; }}
QHeaderView::section {{ background-color: {header}; color: {header_text}; border: 0px; border-right: 1px solid {border};
  padding: 3px 6px; }}
QTabWidget::pane {{ border: 1px solid {border}; background-color: {panel}; }}
QTabBar::tab {{ background-color: {btn_bottom}; color: {btn_text}; border: 1px solid {border}; padding: 4px 14px; }}
QTabBar::tab:selected {{ background-color: {sel}; color: {sel_text}; }}
QGroupBox {{ border: 1px solid {border}; border-radius: 4px; margin-top: 10px; padding-top: 6px; }}
QGroupBox::title {{ subcontrol-origin: margin; left: 8px; padding: 0 4px; color: {text}; }}
QMenu {{ background-color: {input}; color: {text}; border: 1px solid {border}; }}
QMenu::item {{ padding: 4px 24px; }}
QMenu::item:selected {{ background-color: {sel}; color: {sel_text}; }}
QMenu::item:disabled {{ color: {disabled}; background-color: transparent; }}
QMenuBar {{ background-color: {bar}; color: {bar_text}; }}
QStatusBar {{ background-color: {bar}; color: {bar_text}; }}
QStatusBar QLabel {{ color: {bar_text}; border: 1px solid {border}; padding: 1px 6px; }}
QToolTip {{ background-color: {input}; color: {text}; border: 1px solid {accent}; }}
QCheckBox, QRadioButton {{ background: transparent; color: {text}; spacing: 6px; }}
QCheckBox:disabled, QRadioButton:disabled {{ color: {disabled}; }}
QCheckBox::indicator, QRadioButton::indicator, QGroupBox::indicator, QAbstractItemView::indicator {{
  width: 13px; height: 13px; border: 1px solid {box_border}; border-radius: 2px; background-color: {input}; }}
QRadioButton::indicator {{ border-radius: 7px; }}
QCheckBox::indicator:hover, QRadioButton::indicator:hover, QGroupBox::indicator:hover {{ border-color: {accent}; }}
QCheckBox::indicator:checked, QGroupBox::indicator:checked, QAbstractItemView::indicator:checked {{
  background-color: {sel}; border-color: {sel}; image: url(:/skin/check-{mark}.svg); }}
QAbstractItemView::indicator:selected {{ border-color: {sel_text}; }}
QCheckBox::indicator:indeterminate, QAbstractItemView::indicator:indeterminate {{
  background-color: {sel}; border-color: {sel}; image: url(:/skin/partial-{mark}.svg); }}
QRadioButton::indicator:checked {{ border-color: {sel}; background-color: qradialgradient(cx:0.5, cy:0.5,
  radius:0.5, fx:0.5, fy:0.5, stop:0 {sel_text}, stop:0.42 {sel_text}, stop:0.52 {sel}, stop:1 {sel}); }}
QCheckBox::indicator:disabled, QRadioButton::indicator:disabled, QGroupBox::indicator:disabled,
QAbstractItemView::indicator:disabled {{ border-color: {disabled}; background-color: {disabled_input}; }}
QCheckBox::indicator:checked:disabled, QGroupBox::indicator:checked:disabled {{ background-color: {disabled_box};
  border-color: {disabled_box}; image: url(:/skin/check-{disabled_mark}.svg); }}
QRadioButton::indicator:checked:disabled {{ border-color: {disabled_box}; background-color: qradialgradient(cx:0.5,
  cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 {disabled_input}, stop:0.42 {disabled_input}, stop:0.52 {disabled_box},
  stop:1 {disabled_box}); }}
QScrollBar:vertical, QScrollBar:horizontal {{ background-color: {panel}; }}
QScrollBar::handle {{ background-color: {border}; border-radius: 3px; min-height: 20px; min-width: 20px; }}
"""


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "skinfiles")
    os.makedirs(root, exist_ok=True)
    for name, (window, accent, dark) in SKINS.items():
        p = palette(window, accent, dark)
        if contrast(p["text"], p["window"]) < 7 or contrast(p["sel_text"], p["sel"]) < 3:
            sys.exit("skin %s is not readable" % name)
        with open(os.path.join(root, name + ".skinres"), "w", encoding="utf-8") as f:
            f.write(TEMPLATE.format(name=name, **p))
    print("wrote %d skins" % len(SKINS))


if __name__ == "__main__":
    main()
