// Dead reckoning. A server does not send a character anew while the rules alone would bring it to where it is, so a
// snapshot's character can be older than the snapshot and has to be brought up to date.
#pragma once

class CCollision;
struct CNetObj_Character;

// Runs the character up to the tick, alone, without input and under the default tuning, as the server assumes.
// Gives up early on a gap that no real server leaves.
void Evolve(CNetObj_Character *pCharacter, int Tick, const CCollision *pCollision);
