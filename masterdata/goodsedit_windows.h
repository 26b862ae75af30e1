#pragma once

// Registers the goods add and modify dialogs by class name.
void registerGoodsEditWindows();
