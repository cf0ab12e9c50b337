extends Node

var on = false


func _process(_delta):
    on = not on
