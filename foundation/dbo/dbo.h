#pragma once

// Table builders and schema drivers. Every builder drops its table and creates it
// again with its default rows; the drivers run them in one transaction.
void createAllTables();
