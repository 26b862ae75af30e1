#pragma once
// The dated upgrade steps, one function per step, named after its date.

void step20131031();
void step20131208();
void step20131215();
void step20131218();
void step20140101();
void step20140102();
void step20140104();
void step20140208();
void step20140209();
void step20140212();
void step20140213();
void step20140214();
void step20140215();
void step20140218();
void step20140219();
void step20150219();
void step20150220();
void step20150221();
void step20150224();
void step20150225();
void step20150226();
void step20150227();
void step20150228();
void step20150305();

// Gives every region its short code from its name.
void fillZoneShortCodes();
