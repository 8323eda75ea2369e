// What the benchmarks share.
#pragma once

#include "support/game/crowd_scene.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

// In seconds, on one of the system's clocks. The tests' fake clock has no say in these.
inline double ReadClock(clockid_t Clock)
{
	timespec Time = {};
	clock_gettime(Clock, &Time);
	return static_cast<double>(Time.tv_sec) + static_cast<double>(Time.tv_nsec) * 1e-9;
}

// Ends the process: work that went wrong has no figure.
inline void Require(bool Condition, const char *pWhat)
{
	if(Condition)
		return;
	fprintf(stderr, "could not %s\n", pWhat);
	std::_Exit(EXIT_FAILURE);
}

// The process's one scene, entered afresh.
inline CCrowdScene &EnterScene(const std::string &MapFilename = CCrowdScene::STANDARD_MAP)
{
	static CCrowdScene s_Scene;
	Require(s_Scene.Enter(MapFilename), "enter the scene");
	return s_Scene;
}
