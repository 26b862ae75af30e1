#pragma once

// Registers the supplier, customer and salesperson dossiers by class name.
void registerDossierWindows();
