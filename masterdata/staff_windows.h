#pragma once

// Registers the warehouse, staff, staff picker, express company and remark picker
// windows by class name.
void registerStaffWindows();
