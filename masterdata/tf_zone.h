#pragma once
#include "masterdata/code_list.h"

// Regions "基本资料设置": the list of regions with a quick search and an edit panel
// for adding and renaming.
class TF_Zone : public CodeListWindow {
    Q_OBJECT
public:
    explicit TF_Zone(QWidget* parent = nullptr);
};

extern TF_Zone* F_Zone;
