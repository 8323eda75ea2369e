// The values of the configuration variables. Everyone reads g_Config directly, at the moment of use; the variable
// cl_predict is g_Config.m_ClPredict.
#pragma once

#include <span>

struct CConfigValues
{
#define CONFIG_INT(Member, Name, Default, Min, Max, Flags, Help) int m_##Member;
#define CONFIG_STRING(Member, Name, Default, Size, Flags, Help) char m_##Member[Size];
#define CONFIG_SECRET CONFIG_STRING
#include "engine/shared/config_variables.h"
};

extern CConfigValues g_Config;

// Describes one member of g_Config to the code that treats all of them alike.
struct CConfigVariable
{
	const char *m_pName;
	const char *m_pHelp;
	int m_Flags;

	int *m_pInteger = nullptr; // null for a string
	int m_Default = 0;
	int m_Min = 0;
	int m_Max = 0;

	char *m_pString = nullptr; // null for an integer
	const char *m_pDefault = "";
	int m_Size = 0;
	bool m_Secret = false;
};

std::span<const CConfigVariable> ConfigVariables();
