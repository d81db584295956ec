/*
 * An empty class, with no members or behaviour of its own.
 */
#pragma once
class Listed {};
