// The broker message published each time a rating popup begins to show.
#pragma once

class OpenRatepopupEvent {};
